// The Player against reviewed frames: the sign's face at chosen moments of each motion, the flash
// phases, the clock, a header above its message, and the run sequence's order and loop length.
// The frames are in golden/player_frames.txt, one '#' per lit dot; SIGNCAST_UPDATE_GOLDEN=1
// rewrites the file instead (look at it before committing it).

#include "sign/player.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "player_fixture.h"
#include "protocol_fixture.h"
#include "render/raster_canvas.h"
#include "sign/gif_recording.h"
#include "sign/play_setup.h"
#include "support/temp_folder.h"

namespace signcast::testing {
namespace {

// The PlayerTest cases feed sign bytes to a Player through play(), then ask it for its pages, or
// for its picture at a time in seconds from the start of the first loop. The fixture's player()
// has to run before a Player is built on the shared fonts, because it is what fills them. Faces
// passed to record() gather as text in one stream, which GoldenFrames compares as a whole, so the
// names, times and order of the records count as much as the dots. The remaining tests work out
// their expected page starts, pixels, clock times, motions and GIF frames in code.
const std::filesystem::path kFonts = std::filesystem::path(SIGNCAST_RESOURCE_DIR) / "fonts";
const std::filesystem::path kGolden =
    std::filesystem::path(SIGNCAST_SIGN_TESTS_DIR) / "golden" / "player_frames.txt";
constexpr LocalTime kClock{2024, 3, 7, 9, 5, 0, 4};

const PlayerSign kShop80{80, 7, 1, 1, {"215", {1, 1}}};
const PlayerSign kCafe120{120, 16, 2, 1, {"364", {1, 2}}};

// Rows run from top to bottom, each ended by a newline. Every value other than kDark becomes '#',
// so the golden text tells lit from dark but not one colour from another.
std::string ascii(const SignFace& face) {
    std::string out;
    for (int y = 0; y < face.rows; ++y) {
        for (int x = 0; x < face.columns; ++x) out += face.at(x, y) == SignFace::kDark ? '.' : '#';
        out += '\n';
    }
    return out;
}

struct PlayerTest : ::testing::Test {
    std::unique_ptr<Fonts> fonts = std::make_unique<Fonts>();
    std::ostringstream frames;

    // Loads the fonts for this sign's protocol and width into the one Fonts object of the test, so
    // a later call with another sign loads into the same object again.
    Player player(const PlayerSign& sign) {
        EXPECT_EQ(loadFonts(kFonts, sign.protocol, sign.columns, *fonts), 0);
        return Player(sign, *fonts, kClock);
    }
    void record(const std::string& name, const Player& p, double t) {
        SignFace face;
        p.faceAt(t, face);
        frames << "== " << name << " at " << t << " s\n" << ascii(face);
    }
};

TEST_F(PlayerTest, GoldenFrames) {
    // Each motion brings "SALE" on over "OLD", 40 % of the way through its entry.
    for (const auto& [name, mode] : {std::pair{"hold", "b"},
                                     {"roll left", "g"},
                                     {"wipe up", "i"},
                                     {"scroll", "m"},
                                     {"interlock", "n3"},
                                     {"snow", "n2"}}) {
        Player p = player(kShop80);
        // The second frame sends only its mode and text; colour, font and speed carry over from
        // the "OLD" frame.
        p.play(bytes(frame("b", "OLD") + bytesOf("<ESC>0" + std::string(mode) + "SALE")));
        ASSERT_EQ(p.pages().size(), 2u);
        const PageShow& sale = p.pages()[1];
        // A motion with no entry time, such as Hold, is sampled 0.1 s into the page to be clear of
        // its start: 3 + 0.1 = 3.1 s. Roll left takes 80/48 s to enter, so its sample is at 3 +
        // 0.667 = 3.667 s.
        record(name, p, sale.start + (sale.entry > 0 ? sale.entry * 0.4 : 0.1));
    }
    {
        // "LE" flashes: on in the first half second, off in the second.
        Player p = player(kShop80);
        p.play(bytes(frame("b", "SA<BEL>1LE")));
        record("flash on", p, 0.25);
        record("flash off", p, 0.75);
    }
    {
        Player p = player(kShop80);
        // Each line is a page of its own on this one-line sign and is held 3 s, hence the samples
        // at 0.1, 3.1 and 6.1 s. The loop lasts 9 s, so 63.1 s is the time page again after seven
        // loops, with the clock at 09:06:03.
        p.play(bytes(frame("b", "<DC3><CR><VT>0<CR><VT>8")));
        record("time at 09:05", p, 0.1);
        record("date on 7 March 2024", p, 3.1);
        record("long date", p, 6.1);
        // The clock runs on with the loop: the time page again 63 s later.
        record("time a minute later, 09:06", p, 63.1);
    }
    {
        // An animation's picture, frame by frame, then the text behind it.
        Settings settings;
        settings.protocol = 1;
        settings.animationPaletteVariant = 'F';
        const BitmapLibrary bitmaps(std::filesystem::path(SIGNCAST_RESOURCE_DIR) / "bitmaps");
        const AnimationPictures pictures = animationPictures(settings, bitmaps);
        ASSERT_TRUE(pictures.contains('9'));
        // Built directly, to pass the pictures in, so it relies on the fonts that the kShop80
        // blocks above have loaded. Moved below the kCafe120 block it would follow a load for 120
        // columns.
        Player p(kShop80, *fonts, kClock, pictures);
        p.play(bytes(bytesOf("<ESC>0n9") + frame("b", "SALE")));
        ASSERT_EQ(p.pages().size(), 2u);
        EXPECT_EQ(p.pages()[0].motion, Motion::Animation);
        EXPECT_DOUBLE_EQ(p.pages()[1].start, 3.0);
        record("animation, first frame", p, 0.1);
        record("animation, third frame", p, 0.6);
        record("animation held", p, 2.0);
    }
    {
        Player p = player(kCafe120);
        // "MENU" in the header above a message in `mode`: `body`.
        auto underMenu = [](std::string_view mode, std::string_view body) {
            return bytesOf("<ESC>\"b<FS>1<BEL>0<SUB>3<ETB>MENU<ESC>&" + std::string(mode) +
                           "<FS>1<BEL>0<SUB>3<ETB>" + std::string(body));
        };
        p.play(bytes(underMenu("b", "SOUP 4.50")));
        // The header adds no page of its own; only the message frames below it are counted.
        ASSERT_EQ(p.pages().size(), 1u);
        record("header above its message on CAFE120", p, 0.1);
        // Each play() replaces what the Player held before: the third text below gives two pages,
        // not the sum of all three.
        p.play(bytes(underMenu("m", "SOUP OF THE DAY TOMATO")));
        record("header stays put above a Scroll", p, 1.0);
        // The header is sent once, yet it must still stand above the second message frame while
        // "TEA" rolls in.
        p.play(bytes(underMenu("b", "SOUP<ESC>&gTEA")));
        ASSERT_EQ(p.pages().size(), 2u);
        record("header stays put above a Roll left", p,
               p.pages()[1].start + p.pages()[1].entry * 0.4);
    }
    // Only the presence of the variable counts, not its value. A failed ASSERT further up leaves
    // the test before this point, so the file is then not rewritten.
    if (std::getenv("SIGNCAST_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(kGolden) << frames.str();
        GTEST_SKIP() << "rewrote " << kGolden;
    }
    // If the file cannot be opened, the golden text stays empty and the comparison fails.
    std::ifstream in(kGolden);
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(frames.str(), golden.str());
}

TEST_F(PlayerTest, RunSequenceOrderAndLoopLength) {
    // Three messages at speeds 1, 3 and 5, the last rolling in from the right.
    std::string t = bytesOf("<SOH>Z00");
    auto packet = [&t](const std::string& body) {
        // The checksum is taken over the whole packet, its STX and ETX included, and follows the
        // ETX.
        const std::string p = bytesOf("<STX>" + body + "<ETX>");
        t += p + checksumOf(p);
    };
    packet("E$AAU0030FF00BAU0030FF00CAU0030FF00");
    packet("AA" + frame("b", "ONE", "<EM>"));
    packet("AB" + frame("b", "TWO", "<ETB>"));
    packet("AC" + frame("g", "THREE", "<NAK>"));
    // The sequence names C, A, B, which differs from the order the texts were sent in, so the
    // labels below show which of the two the Player follows.
    packet("E.TUCAB");
    t += bytesOf("<EOT>");
    SignMemory memory({"215", {1, 1}}, [](const std::string&) {});
    memory.receive(bytes(t));
    ASSERT_EQ(memory.rejected(), 0);

    Player p = player(kShop80);
    p.play(memory);
    ASSERT_EQ(p.pages().size(), 3u);
    EXPECT_EQ(p.pages()[0].label, 'C');
    EXPECT_EQ(p.pages()[1].label, 'A');
    EXPECT_EQ(p.pages()[2].label, 'B');
    // C rolls in for 80/96 s and holds 8 s, so A starts at 8.833 s; A stays 1 s, so B starts at
    // 9.833 s; B stays 3 s and the loop ends at 12.833 s.
    EXPECT_DOUBLE_EQ(p.pages()[1].start, 80.0 / 96 + 8.0);
    EXPECT_DOUBLE_EQ(p.pages()[2].start, 80.0 / 96 + 8.0 + 1.0);
    EXPECT_DOUBLE_EQ(p.loopSeconds(), 80.0 / 96 + 8.0 + 1.0 + 3.0);

    // The loop starts again where it ended.
    SignFace first, again;
    // One second is past C's roll of 0.833 s, so both samples fall in its hold, where a tiny
    // rounding error in the wrapped time cannot shift the picture.
    p.faceAt(1.0, first);
    p.faceAt(p.loopSeconds() + 1.0, again);
    EXPECT_EQ(first, again);
}

TEST_F(PlayerTest, DrawsTheFaceAsLedDots) {
    Player p = player(kShop80);
    p.play(bytes(frame("b", "SALE")));
    SignFace face;
    p.faceAt(0.1, face);
    const Zoom zoom = zoomFor(0);
    BitmapLibrary none;
    RasterCanvas canvas(80 * zoom.pitch, 7 * zoom.pitch, none);
    p.draw(0.1, canvas, zoom);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 80; ++x) {
            const bool lit = face.at(x, y) != SignFace::kDark;
            // One pixel is read for each dot, at the corner where its cell begins. The mask leaves
            // just the colour bytes: red for a lit dot, as the frame asks, and dark grey for an
            // unlit one.
            EXPECT_EQ(canvas.pixel(x * zoom.pitch, y * zoom.pitch) & 0xFFFFFF,
                      lit ? 0xFF0000u : 0x202020u)
                << x << "," << y;
        }
}

TEST(PlayerClock, RunsOnAcrossDaysMonthsAndYears) {
    struct Case {
        LocalTime from;
        long seconds;
        LocalTime to;
    };
    // The carries climb from case to case: into the minute, into the next day with its weekday,
    // into 29 February of a leap year, and into a new year.
    const Case cases[] = {
        {{2024, 3, 7, 9, 5, 0, 4}, 60, {2024, 3, 7, 9, 6, 0, 4}},
        {{2024, 3, 7, 23, 59, 30, 4}, 45, {2024, 3, 8, 0, 0, 15, 5}},
        {{2024, 2, 28, 23, 0, 0, 3}, 3600, {2024, 2, 29, 0, 0, 0, 4}},
        {{2023, 12, 31, 23, 59, 59, 0}, 1, {2024, 1, 1, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        const LocalTime t = clockAfter(c.from, c.seconds);
        EXPECT_EQ(std::tie(t.year, t.month, t.day, t.hour, t.minute, t.second, t.weekday),
                  std::tie(c.to.year, c.to.month, c.to.day, c.to.hour, c.to.minute, c.to.second,
                           c.to.weekday))
            << c.from.day << " " << c.from.hour << ":" << c.from.minute << " + " << c.seconds;
    }
}

TEST(Motions, EveryModeCharacterHasAMotionAndAutomodeTakesTurns) {
    EXPECT_EQ(motionOf("b", 1, 0), Motion::Hold);
    EXPECT_EQ(motionOf("g", 1, 0), Motion::RollLeft);
    EXPECT_EQ(motionOf("i", 1, 0), Motion::WipeUp);
    EXPECT_EQ(motionOf("m", 1, 0), Motion::Scroll);
    EXPECT_EQ(motionOf("n3", 1, 0), Motion::Interlock);
    EXPECT_EQ(motionOf("n2", 1, 0), Motion::Scatter);
    EXPECT_EQ(motionOf("i", 2, 0), Motion::WipeUp);
    EXPECT_EQ(motionOf("r", 2, 0), Motion::WipeIn);
    EXPECT_EQ(motionOf("x", 2, 0), Motion::Hold);
    // The same character can mean another motion under another second argument: "g" rolls left
    // with 1 but holds with 2, as the unknown "x" does.
    EXPECT_EQ(motionOf("g", 2, 0), Motion::Hold);
    // For Automode the third argument picks the motion: 0 rolls left, 1 wipes up, and by 6 the
    // turn has come round to rolling left again.
    EXPECT_EQ(motionOf("o", 1, 0), Motion::RollLeft);
    EXPECT_EQ(motionOf("o", 1, 1), Motion::WipeUp);
    EXPECT_EQ(motionOf("o", 1, 6), Motion::RollLeft);
}

}  // namespace
}  // namespace signcast::testing

namespace signcast::testing {
namespace {

TEST_F(PlayerTest, GifReadsBackAsThePlayerDrawsIt) {
    Player p = player(kShop80);
    p.play(bytes(frame("b", "OLD") + bytesOf("<ESC>0gS<BEL>1ALE")));
    const TempFolder dir;
    GifRecording recording;
    recording.fps = 30;
    ASSERT_TRUE(writeGif(dir / "play.gif", p, recording));

    int error = 0;
    GifFileType* gif = DGifOpenFileName((dir / "play.gif").c_str(), &error);
    ASSERT_NE(gif, nullptr);
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    // One full loop: 3 s of OLD, then SALE rolls in for 80/48 s and holds 3 s.
    const int frames = static_cast<int>(std::ceil(p.loopSeconds() * 30));
    ASSERT_EQ(gif->ImageCount, frames);
    EXPECT_EQ(gif->SWidth, 80 * recording.zoom.pitch);
    int total = 0;
    for (int k = 0; k < gif->ImageCount; ++k) {
        GraphicsControlBlock control;
        ASSERT_EQ(DGifSavedExtensionToGCB(gif, k, &control), GIF_OK);
        // GIF delays are whole hundredths of a second, and a frame here lasts 3.33 of them.
        // Rounding every frame to 3 would give 690 in total, so some must be 4 to reach the 767
        // expected below.
        EXPECT_TRUE(control.DelayTime == 3 || control.DelayTime == 4) << k;
        total += control.DelayTime;
    }
    EXPECT_EQ(total, static_cast<int>(std::lround(frames * 100.0 / 30)));

    BitmapLibrary none;
    // Frame 0 shows "OLD" at rest; frame 230 / 2 + 5 = 120 is at 4.0 s, one second into the roll
    // of "SALE".
    for (int k : {0, frames / 2 + 5}) {
        RasterCanvas canvas(gif->SWidth, gif->SHeight, none);
        p.draw(k / 30.0, canvas, recording.zoom);
        const SavedImage& image = gif->SavedImages[k];
        int differing = 0;
        for (int y = 0; y < gif->SHeight; ++y)
            for (int x = 0; x < gif->SWidth; ++x) {
                // The raster holds palette indices, looked up in the file's global colour map.
                // Indexing by the screen width takes each stored image to cover the whole screen;
                // a cropped one would be read at the wrong places.
                const GifColorType c =
                    gif->SColorMap->Colors[image.RasterBits[y * gif->SWidth + x]];
                const Colour colour =
                    static_cast<Colour>(c.Red) << 16 | static_cast<Colour>(c.Green) << 8 | c.Blue;
                // Differences are counted instead of checked one by one, so a bad frame gives a
                // single failure with its number of wrong pixels.
                differing += colour != canvas.pixel(x, y);
            }
        EXPECT_EQ(differing, 0) << "frame " << k;
    }
    DGifCloseFile(gif, &error);
}

}  // namespace
}  // namespace signcast::testing
