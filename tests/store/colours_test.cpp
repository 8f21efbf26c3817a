#include "store/colours.h"

#include <gtest/gtest.h>

namespace signcast {
namespace {

// Exactly '#' and six hex digits of either case; anything longer would carry into the flash bit
// above the colour, anything shorter or signed is no colour.
TEST(Colours, HexTextIsAHashAndSixHexDigits) {
    struct Case {
        const char* text;
        std::optional<std::uint32_t> stored;
    };
    const Case cases[] = {
        {"#FF0000", 0x0000FF},     {"#00ff00", 0x00FF00},     {"#1a2B3c", 0x3C2B1A},
        {"#FFFFFF", 0xFFFFFF},     {"#000000", 0x000000},     {"#1FFFFFF", std::nullopt},
        {"#12345", std::nullopt},  {"123456", std::nullopt},  {"#12345G", std::nullopt},
        {"#+12345", std::nullopt}, {"# 12345", std::nullopt}, {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(storedFromHex(c.text), c.stored) << c.text;
        if (c.stored) {
            EXPECT_EQ(storedFromHex(hexText(*c.stored)), c.stored) << c.text;
        }
    }
    // The flash bit above the colour is no part of its text.
    EXPECT_EQ(hexText(0x0000FFu | 1u << 24), "#FF0000");
}

}  // namespace
}  // namespace signcast
