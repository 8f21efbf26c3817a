/*
 * Checks the conversion between code page 1252 and UTF-8, there and back for single codes, then
 * with known text and input that must be refused.
 */
#include "platform/codepage.h"

#include <gtest/gtest.h>

namespace signcast {
namespace {

TEST(Codepage, EveryCodeSurvivesTheTripThroughUtf8) {
    // Codes that 1252 leaves undefined, such as 0x81, must survive too; 0 is not tried.
    for (int code = 1; code < 256; ++code) {
        std::string utf8;
        appendUtf8(utf8, static_cast<std::uint8_t>(code));
        auto back = cp1252FromUtf8(utf8);
        ASSERT_TRUE(back) << code;
        EXPECT_EQ(*back, std::string(1, static_cast<char>(code))) << code;
    }
}

TEST(Codepage, KnownCharactersAndRefusals) {
    EXPECT_EQ(*cp1252FromUtf8("Thé €"), "Th\xe9 \x80");
    EXPECT_FALSE(cp1252FromUtf8("\xe2\x82"));      // cut short
    EXPECT_FALSE(cp1252FromUtf8("\xe4\xb8\xad"));  // not in the code page
    EXPECT_FALSE(cp1252FromUtf8("\xff"));
}

}  // namespace
}  // namespace signcast
