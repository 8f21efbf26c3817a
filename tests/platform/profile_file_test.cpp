/*
 * Checks how ini files are read and changed. Each test that needs a file writes its bytes to a
 * temporary folder; the reading tests compare the strings and integers found there, and the
 * writing tests compare the whole file, so a change outside the value shows as well. A write
 * returns an error that tests true on failure, which is why success is ASSERT_FALSE.
 */
#include "platform/profile_file.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace signcast {
namespace {

using testing::TempFolder;

// The second [Lumitext] repeats a key of the first, so a reader that merged the sections or took
// the last one would give a different Display.
constexpr std::string_view kIni =
    "; comment\r\n"
    "[Lumitext]\r\n"
    "Display = SHOP80  \r\n"
    "Quoted=\"  spaced  \"\r\n"
    "Empty=\r\n"
    "Long=ABCDEFGHIJKLMNOPQRSTUVWXYZ\r\n"
    "\r\n"
    "[fonts]\r\n"
    "233=69\r\n"
    "[Lumitext]\r\n"
    "Display=second section is ignored\r\n";

TEST(ProfileFile, ReadsStringsLikeTheProfileFunctions) {
    TempFolder dir;
    dir.write("a.ini", kIni);
    ProfileFile ini = ProfileFile::open(dir / "a.ini");
    EXPECT_EQ(ini.readString("Lumitext", "Display", "err", 20), "SHOP80");
    EXPECT_EQ(ini.readString("LUMITEXT", "display", "err", 20), "SHOP80");
    EXPECT_EQ(ini.readString("Lumitext", "Quoted", "err", 20), "  spaced  ");
    EXPECT_EQ(ini.readString("Lumitext", "Empty", "err", 20), "");
    // The size counts a terminator, as for a C buffer: 20 leaves 19 characters, A to S. The
    // default is cut in the same way below, where 5 leaves "fall".
    EXPECT_EQ(ini.readString("Lumitext", "Long", "err", 20), "ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(ini.readString("Lumitext", "Missing", "fallback", 5), "fall");
    EXPECT_EQ(ini.readString("Fonts", "233", "", 20), "69");
    EXPECT_EQ(ini.readString("Nowhere", "Display", "err", 20), "err");
}

TEST(ProfileFile, ParsesIntegers) {
    struct Case {
        std::string_view text;
        int expected;
    };
    // Values wrap to 32 bits: 4294967297 is 2^32 + 1 and gives 1, and 0xFFFFFFFF gives -1. Only
    // the empty text takes the default; text without digits, such as "abc" or "-", gives 0.
    const Case cases[] = {
        {"12", 12},         {"-5", -5},    {"+7", 7},         {"0x1F", 31},  {"0XfF", 255},
        {"0x0000FF", 255},  {"12abc", 12}, {"abc", 0},        {"  42 ", 42}, {"", -1},
        {"0xFFFFFFFF", -1}, {"-", 0},      {"4294967297", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(parseProfileInt(c.text, -1), c.expected) << c.text;
}

TEST(ProfileFile, MissingKeyOrEmptyValueGivesTheDefault) {
    TempFolder dir;
    dir.write("a.ini", kIni);
    ProfileFile ini = ProfileFile::open(dir / "a.ini");
    EXPECT_EQ(ini.readInt("Lumitext", "Empty", -1), -1);
    EXPECT_EQ(ini.readInt("Lumitext", "Missing", 7), 7);
    // The key is there but holds "SHOP80", so the result is 0 and not the default 7.
    EXPECT_EQ(ini.readInt("Lumitext", "Display", 7), 0);
    EXPECT_FALSE(ProfileFile::open(dir / "none.ini").exists());
    EXPECT_EQ(ProfileFile::open(dir / "none.ini").readInt("A", "B", 3), 3);
}

TEST(ProfileFile, OddBytesNeverBreakReading) {
    TempFolder dir;
    const char bytes[] = "[A]\nk=\x01\xff\x00v\n[\n=\n]]]\n[B\nk2=5";
    // The length is given because the text has a zero byte inside; the 1 taken off is the
    // literal's own terminator.
    std::string odd(bytes, sizeof bytes - 1);
    dir.write("odd.ini", odd);
    ProfileFile ini = ProfileFile::open(dir / "odd.ini");
    EXPECT_EQ(ini.readString("A", "k", "", 256), std::string("\x01\xff\x00v", 4));
    EXPECT_EQ(ini.readInt("B", "k2", -1), -1);  // "[B" is no section header
}

TEST(ProfileFile, WriteReplacesTheValueAndKeepsEveryOtherByte) {
    TempFolder dir;
    dir.write("a.ini", kIni);
    ASSERT_FALSE(writeProfileString(dir / "a.ini", "lumitext", "DISPLAY", "CAFE120"));
    std::string expected(kIni);
    // The nine characters are the blank after the equals sign, SHOP80 and two trailing blanks. The
    // key keeps its spelling in the file although the call writes it in capitals.
    expected.replace(expected.find(" SHOP80  "), 9, "CAFE120");
    EXPECT_EQ(dir.read("a.ini"), expected);
}

TEST(ProfileFile, WriteAddsTheKeyAtTheEndOfItsSectionOrANewSection) {
    TempFolder dir;
    // The last line has no line end, so one must be added before the new section. Zoom goes above
    // the blank line that closes its section.
    dir.write("a.ini", "[Lumitext]\r\nCOM=1\r\n\r\n[Time]\r\nTime format=1");
    ASSERT_FALSE(writeProfileString(dir / "a.ini", "Lumitext", "Zoom", "3 "));
    ASSERT_FALSE(writeProfileString(dir / "a.ini", "Custom Color", "RGB_0", "0x0000FF"));
    EXPECT_EQ(dir.read("a.ini"),
              "[Lumitext]\r\nCOM=1\r\nZoom=3 \r\n\r\n[Time]\r\nTime format=1\r\n"
              "[Custom Color]\r\nRGB_0=0x0000FF\r\n");
    ProfileFile ini = ProfileFile::open(dir / "a.ini");
    EXPECT_EQ(ini.readInt("Lumitext", "Zoom", 0), 3);
}

TEST(ProfileFile, WriteCreatesAMissingFileAndRefusesLineBreaks) {
    TempFolder dir;
    ASSERT_FALSE(writeProfileString(dir / "new.ini", "Lumitext", "COM", "4"));
    EXPECT_EQ(dir.read("new.ini"), "[Lumitext]\r\nCOM=4\r\n");
    // A line break in a value would start a new line of the file, here a section header, so the
    // write is refused.
    EXPECT_TRUE(writeProfileString(dir / "new.ini", "Lumitext", "COM", "4\r\n[Evil]"));
    EXPECT_TRUE(writeProfileString(dir / "missing-folder" / "a.ini", "A", "B", "C"));
}

}  // namespace
}  // namespace signcast
