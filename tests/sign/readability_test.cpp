// The readability warnings, one case each: raised where the sign would be hard to read, and
// nowhere else.

#include "sign/readability.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/byte_notation.h"

namespace signcast {
namespace {

using namespace std::string_literals;

const std::filesystem::path kFonts = std::filesystem::path(SIGNCAST_RESOURCE_DIR) / "fonts";
const PlayerSign kShop80{80, 7, 1, 1, {"215", {1, 1}}};

// A Hold frame in red, font slot 1, normal aspect, at `speed` (the speed code), then `body`;
// speed and body in the notation of bytesOf.
std::string page(std::string_view body, std::string_view speed = "<ETB>") {
    return testing::bytesOf("<ESC>0b<FS>1<BEL>0<SUB>3<GS>00<GS>10" + std::string(speed) +
                            std::string(body));
}

struct Case {
    const char* name;
    std::string text;
    std::vector<ReadabilityWarning> expected;
};

TEST(Readability, TableOfCases) {
    auto fonts = std::make_unique<Fonts>();
    ASSERT_EQ(loadFonts(kFonts, 1, 80, *fonts), 0);
    // A character that font slot 1 draws with no dot at all.
    int dark = 0;
    for (int code = 33; code < 256 && dark == 0; ++code) {
        const auto& rows = fonts->glyphs.rows[1][static_cast<std::size_t>(code - 32)];
        if (std::all_of(rows.begin(), rows.end(), [](std::uint16_t r) { return r == 0; }))
            dark = code;
    }
    ASSERT_NE(dark, 0);
    std::string longLoop;
    for (int k = 0; k < 40; ++k) longLoop += k == 0 ? page("A", "<NAK>") : "\rA";  // 8 s a page

    const Case cases[] = {
        {"one word held three seconds", page("SALE"), {}},
        {"three words on a Nohold page",
         page("BIG SALE TODAY", "<HT>"),
         {{0, 0, ReadabilityKind::ShortPage}}},
        {"three words at speed 1 are up one second", page("BIG SALE TODAY", "<EM>"), {}},
        {"a flashing word blinks once a second", page("<BEL>1SALE"), {}},
        {"a character with no dots",
         page("A"s + static_cast<char>(dark)),
         {{0, 0, ReadabilityKind::DarkCharacter}}},
        {"an empty message",
         testing::bytesOf("<ESC><ETB>"),
         {{0, 0, ReadabilityKind::ShowsNothing}}},
        {"blanks only", page("   "), {{0, 0, ReadabilityKind::ShowsNothing}}},
        {"dark on the second page only", page("A\r "), {}},
        {"a loop of 320 seconds", longLoop, {{0, 37, ReadabilityKind::LongLoop}}},
    };
    for (const Case& c : cases) {
        Player player(kShop80, *fonts, {});
        player.play({reinterpret_cast<const std::uint8_t*>(c.text.data()), c.text.size()});
        EXPECT_EQ(readabilityWarnings(player), c.expected) << c.name;
    }
}

TEST(Readability, EveryWarningHasItsTextInEveryLanguage) {
    for (auto kind :
         {ReadabilityKind::ShortPage, ReadabilityKind::FastBlink, ReadabilityKind::DarkCharacter,
          ReadabilityKind::ShowsNothing, ReadabilityKind::LongLoop})
        for (auto language : {Language::English, Language::French, Language::German,
                              Language::Italian, Language::Spanish})
            EXPECT_FALSE(readabilityText(language, kind).empty());
    EXPECT_EQ(readabilityText(Language::English, ReadabilityKind::ShowsNothing), "Shows nothing");
}

}  // namespace
}  // namespace signcast
