// The Play window's logic without its widgets: the pages on the time line with their lengths, the
// playback's moves (play, pause, speed, step, scrub) and a warning leading to its page.

#include "sign/play_timeline.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "player_fixture.h"

namespace signcast::testing {
namespace {

const std::filesystem::path kFonts = std::filesystem::path(SIGNCAST_RESOURCE_DIR) / "fonts";
const PlayerSign kShop80{80, 7, 1, 1, {"215", {1, 1}}};
constexpr LocalTime kClock{2024, 3, 7, 9, 5, 0, 4};

struct PlayTimelineTest : ::testing::Test {
    std::unique_ptr<Fonts> fonts = std::make_unique<Fonts>();
    Player player{kShop80, *fonts, kClock};

    void SetUp() override {
        ASSERT_EQ(loadFonts(kFonts, 1, 80, *fonts), 0);
        // Page 1 held 3 s; page 2, ten words held 1 s, is too short to read; page 3 rolls in
        // for 80/48 s and is held 3 s.
        player.play(bytes(frame("b", "SALE") + frame("b", "A B C D E F G H I J", "<EM>") +
                          frame("g", "TODAY")));
        ASSERT_EQ(player.pages().size(), 3u);
    }
};

TEST_F(PlayTimelineTest, MarksEveryPageStartWithItsLengthAndTheLoop) {
    const PlayTimeline timeline(player, {6});
    ASSERT_EQ(timeline.pages().size(), 3u);
    const double roll = 80.0 / 48;
    const double starts[] = {0, 3, 4};
    const double lengths[] = {3, 1, roll + 3};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_DOUBLE_EQ(timeline.pages()[k].start, starts[k]) << k;
        EXPECT_DOUBLE_EQ(timeline.pages()[k].length, lengths[k]) << k;
        EXPECT_EQ(timeline.pages()[k].page, static_cast<int>(k));
    }
    EXPECT_DOUBLE_EQ(timeline.loopSeconds(), 7 + roll);
    EXPECT_EQ(timeline.pageText(Language::English, timeline.pages()[1]),
              "Message 7, page 2: 1.0 s");
    EXPECT_EQ(timeline.pageText(Language::German, timeline.pages()[0]),
              "Mitteilung 7, Seite 1: 3.0 s");
    EXPECT_EQ(timeline.loopText(Language::English), "Whole loop: 8.7 s");
    EXPECT_EQ(timeline.positionText(), "0.0 / 8.7 s");
    EXPECT_EQ(timeline.pageAt(0), 0);
    EXPECT_EQ(timeline.pageAt(3.5), 1);
    EXPECT_EQ(timeline.pageAt(5), 2);
}

TEST_F(PlayTimelineTest, AWarningLeadsToTheStartOfItsPage) {
    PlayTimeline timeline(player, {6});
    ASSERT_EQ(timeline.warnings().size(), 1u);
    const ReadabilityWarning& warning = timeline.warnings()[0];
    EXPECT_EQ(timeline.warningText(Language::English, warning),
              "Message 7, page 2: Up for less than 0.3 s a word");
    timeline.scrubTo(1.0);
    timeline.jumpTo(warning);
    EXPECT_DOUBLE_EQ(timeline.position(), timeline.pages()[1].start);
    EXPECT_EQ(timeline.pageAt(timeline.position()), 1);
}

TEST_F(PlayTimelineTest, PlaysPausesStepsAndScrubs) {
    PlayTimeline timeline(player, {6});
    EXPECT_TRUE(timeline.playing());
    timeline.advance(0.5);
    EXPECT_DOUBLE_EQ(timeline.elapsed(), 0.5);
    timeline.setSpeed(2);
    timeline.advance(0.5);
    EXPECT_DOUBLE_EQ(timeline.elapsed(), 1.5);

    // Paused, time goes by and nothing moves; a step moves one frame and stays paused.
    timeline.setPlaying(false);
    timeline.advance(10);
    EXPECT_DOUBLE_EQ(timeline.elapsed(), 1.5);
    timeline.setPlaying(true);
    timeline.step();
    EXPECT_FALSE(timeline.playing());
    EXPECT_DOUBLE_EQ(timeline.elapsed(), 1.5 + PlayTimeline::kFrameSeconds);

    // Round the loop and back: the time line shows the place in the loop, and a scrub keeps the
    // loops played, so that the clock does not run back.
    const double loop = timeline.loopSeconds();
    timeline.setPlaying(true);
    timeline.setSpeed(1);
    timeline.advance(loop);
    EXPECT_NEAR(timeline.position(), 1.5 + PlayTimeline::kFrameSeconds, 1e-9);
    timeline.scrubTo(0.25);
    EXPECT_DOUBLE_EQ(timeline.position(), 0.25);
    EXPECT_DOUBLE_EQ(timeline.elapsed(), loop + 0.25);
    timeline.scrubTo(loop + 5);
    EXPECT_DOUBLE_EQ(timeline.elapsed(), 2 * loop);
}

TEST(PlayTimeline, NothingToPlayStaysAtZero) {
    auto fonts = std::make_unique<Fonts>();
    const Player player(kShop80, *fonts, kClock);
    PlayTimeline timeline(player, {});
    timeline.advance(3);
    timeline.scrubTo(2);
    EXPECT_EQ(timeline.position(), 0);
    EXPECT_TRUE(timeline.pages().empty());
    EXPECT_EQ(timeline.pageAt(0), -1);
}

}  // namespace
}  // namespace signcast::testing
