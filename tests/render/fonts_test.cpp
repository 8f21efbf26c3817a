/*
 * Loads font files into a Fonts object and checks the two things loadFonts fills: the width of
 * each glyph in each aspect, and the lit dots of its rows. Most tests read small fixture files
 * whose contents are known, others write a file into a temporary folder to reach an edge, and the
 * last one reads the shipped fonts. The protocol and the sign width given to loadFonts change some
 * widths, so tests load afresh for each combination. Its result is the number of files that were
 * missing.
 */
#include "render/fonts.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "support/temp_folder.h"

namespace signcast {
namespace {

using Widths = std::array<int, kAspects>;

const std::filesystem::path kFixtureFonts = std::filesystem::path(SIGNCAST_TEST_FIXTURES) / "fonts";

Widths widthsOf(const Fonts& fonts, int slot, int glyph) {
    Widths w{};
    for (int a = 0; a < kAspects; ++a)
        w[static_cast<std::size_t>(a)] = fonts.widths.width(slot, glyph, a);
    return w;
}

struct Expected {
    int slot;
    int glyph;
    Widths widths;
};

// Glyph 1 ('!') measures 5 in the small files and 6 in the tall ones, glyph 2 ('"') 1 and 13;
// glyphs the files do not hold measure nothing.
TEST(FontWidths, AllFilesPresent) {
    auto fonts = std::make_unique<Fonts>();
    EXPECT_EQ(loadFonts(kFixtureFonts, 1, 80, *fonts), 0);
    // Where the five widths of a row differ, they follow from the first, w: w, w + 1, 2w, 2w + 1,
    // w + 1, so 5 gives 5, 6, 10, 11, 6. In slots 4, 7, 8 and 9 the doubled width is one less: 12
    // gives 12, 13, 23, 24, 13. Rows that repeat one number do not grow with the aspect.
    const Expected cases[] = {
        {0, 1, {5, 6, 10, 11, 6}},      {0, 2, {3, 4, 6, 7, 4}},
        {1, 1, {5, 6, 10, 11, 6}},      {2, 1, {8, 9, 16, 17, 9}},
        {2, 2, {3, 4, 6, 7, 4}},        {3, 1, {9, 10, 18, 19, 10}},
        {3, 2, {13, 14, 26, 27, 14}},   {4, 1, {12, 13, 23, 24, 13}},
        {4, 2, {19, 20, 37, 38, 20}},   {5, 1, {5, 6, 10, 11, 6}},
        {6, 2, {13, 14, 26, 27, 14}},   {7, 1, {12, 13, 23, 24, 13}},
        {7, 2, {16, 17, 31, 32, 17}},   {8, 1, {12, 13, 23, 24, 13}},
        {8, 2, {15, 16, 29, 30, 16}},   {9, 1, {12, 13, 23, 24, 13}},
        {9, 2, {14, 15, 27, 28, 15}},   {1, 0, {3, 4, 6, 7, 4}},
        {6, 0, {9, 9, 9, 9, 9}},        {8, 0, {4, 5, 7, 8, 5}},
        {5, 255, {0, 1, 0, 1, 1}},      {3, 255, {9, 9, 9, 9, 9}},
        {7, 255, {1, 2, 1, 2, 2}},      {1, 100, {3, 4, 6, 7, 4}},
        {0, 220, {77, 77, 77, 77, 77}}, {4, 222, {78, 78, 78, 78, 78}},
    };
    for (const Expected& e : cases)
        EXPECT_EQ(widthsOf(*fonts, e.slot, e.glyph), e.widths)
            << "slot " << e.slot << " glyph " << e.glyph;
}

TEST(FontWidths, MissingFirstFileLowersTheLaterSlots) {
    testing::TempFolder folder;
    for (const auto& entry : std::filesystem::directory_iterator(kFixtureFonts))
        if (entry.path().filename() != "Char_5.asm")
            std::filesystem::copy(entry.path(), folder.path());
    auto fonts = std::make_unique<Fonts>();
    EXPECT_EQ(loadFonts(folder.path(), 1, 80, *fonts), 1);
    EXPECT_FALSE(fonts->glyphs.lit(0, 1, 0, 4));
    // With all files present this glyph measures 12 and not 11, as the table in the first test
    // shows, while glyph 2 of the same slot keeps its 15. The missing file thus reaches beyond
    // slot 0, but not to every glyph.
    EXPECT_EQ(widthsOf(*fonts, 8, 1), (Widths{11, 12, 21, 22, 12}));
    EXPECT_EQ(widthsOf(*fonts, 8, 2), (Widths{15, 16, 29, 30, 16}));
    EXPECT_EQ(widthsOf(*fonts, 4, 100), (Widths{11, 12, 21, 22, 12}));
    EXPECT_EQ(widthsOf(*fonts, 4, 1), (Widths{12, 13, 23, 24, 13}));
}

TEST(FontWidths, EveryFileMissing) {
    testing::TempFolder folder;
    auto fonts = std::make_unique<Fonts>();
    EXPECT_EQ(loadFonts(folder.path(), 1, 80, *fonts), 10);
    EXPECT_EQ(widthsOf(*fonts, 1, 1), (Widths{0, 0, 0, 0, 0}));
}

TEST(FontWidths, FullWidthGlyphsFollowTheSignWidth) {
    struct Case {
        int xres;
        int slot;
        Widths w220, w222;
    };
    // Glyphs 220 and 221 fill at most 80 columns, glyph 222 the whole sign, each less a margin of
    // 3 in slots 0, 2 and 6 and of 2 in slot 8. At 100 columns slot 2 gives 80 - 3 = 77 and 100 -
    // 3 = 97; at 40 columns both give 37.
    const Case cases[] = {
        {40, 0, {37, 37, 37, 37, 37}, {37, 37, 37, 37, 37}},
        {40, 6, {37, 37, 37, 37, 37}, {37, 37, 37, 37, 37}},
        {100, 2, {77, 77, 77, 77, 77}, {97, 97, 97, 97, 97}},
        {100, 8, {78, 78, 78, 78, 78}, {98, 98, 98, 98, 98}},
    };
    for (const Case& c : cases) {
        auto fonts = std::make_unique<Fonts>();
        loadFonts(kFixtureFonts, 1, c.xres, *fonts);
        EXPECT_EQ(widthsOf(*fonts, c.slot, 220), c.w220) << c.xres << " slot " << c.slot;
        EXPECT_EQ(widthsOf(*fonts, c.slot, 221), c.w220) << c.xres << " slot " << c.slot;
        EXPECT_EQ(widthsOf(*fonts, c.slot, 222), c.w222) << c.xres << " slot " << c.slot;
    }
}

TEST(FontWidths, EightLineProtocolsMeasureFiveColumns) {
    for (int protocol : {2, 3}) {
        auto fonts = std::make_unique<Fonts>();
        loadFonts(kFixtureFonts, protocol, 192, *fonts);
        // Only the first aspect has a width under these protocols. The same glyph measures 13 in
        // this slot under protocol 1.
        EXPECT_EQ(widthsOf(*fonts, 3, 2), (Widths{5, 0, 0, 0, 0}));
        EXPECT_EQ(widthsOf(*fonts, 0, 0), (Widths{5, 0, 0, 0, 0}));
        EXPECT_EQ(widthsOf(*fonts, 0, 100), (Widths{0, 0, 0, 0, 0}));
        EXPECT_EQ(widthsOf(*fonts, 1, 221), (Widths{77, 0, 0, 0, 0}));
        EXPECT_EQ(widthsOf(*fonts, 0, 221), (Widths{0, 0, 0, 0, 0}));
    }
}

TEST(FontWidths, WideLetterSetWidths) {
    auto fonts = std::make_unique<Fonts>();
    loadFonts(kFixtureFonts, 1, 80, *fonts);
    // The letter set changes the second and fourth widths only: 5 and 10 here, against 4 and 7 for
    // the same letter under protocol 0 below. Slot 0 has no such letters and keeps 4 and 7 even
    // under protocol 1.
    EXPECT_EQ(widthsOf(*fonts, 1, glyphIndex('M')), (Widths{3, 5, 6, 10, 4}));
    EXPECT_EQ(widthsOf(*fonts, 5, glyphIndex('m')), (Widths{3, 3, 6, 6, 4}));
    EXPECT_EQ(widthsOf(*fonts, 3, glyphIndex('W')), (Widths{9, 11, 18, 20, 10}));
    EXPECT_EQ(fonts->widths.width(6, glyphIndex('w'), kWideDoubleWide), 24);
    EXPECT_EQ(widthsOf(*fonts, 0, glyphIndex('M')), (Widths{3, 4, 6, 7, 4}));

    auto plain = std::make_unique<Fonts>();
    loadFonts(kFixtureFonts, 0, 80, *plain);
    EXPECT_EQ(widthsOf(*plain, 1, glyphIndex('M')), (Widths{3, 4, 6, 7, 4}));
    EXPECT_EQ(plain->widths.width(6, glyphIndex('w'), kWideDoubleWide), 19);
}

TEST(FontGlyphs, RowsAreReadAsTheSlotsTakeThem) {
    auto fonts = std::make_unique<Fonts>();
    loadFonts(kFixtureFonts, 1, 80, *fonts);
    const GlyphStore& g = fonts->glyphs;
    // Six-digit slots ignore the last two digits of a row; the row split by blanks still counts.
    EXPECT_TRUE(g.lit(1, 1, 0, 4));
    EXPECT_TRUE(g.lit(1, 2, 0, 0));
    EXPECT_FALSE(g.lit(1, 2, 0, 6));
    EXPECT_FALSE(g.lit(0, 2, 2, 6));
    EXPECT_TRUE(g.lit(5, 2, 0, 0));
    // Glyphs sit at the bottom of their cell.
    EXPECT_TRUE(g.lit(1, 1, 6, 1));
    EXPECT_TRUE(g.lit(8, 1, 14, 1));
    // Slot 4 stretches 15 rows to 24: file row 0 twice at the top, file row 14 twice at the end.
    EXPECT_TRUE(g.lit(4, 1, 0, 4));
    EXPECT_TRUE(g.lit(4, 1, 1, 4));
    EXPECT_FALSE(g.lit(4, 1, 2, 4));
    EXPECT_TRUE(g.lit(4, 1, 22, 1));
    EXPECT_TRUE(g.lit(4, 1, 23, 1));
    EXPECT_TRUE(g.lit(7, 2, 0, 11));
    // Outside the store is dark.
    EXPECT_FALSE(g.lit(10, 1, 0, 4));
    EXPECT_FALSE(g.lit(1, 1, 0, 16));
    EXPECT_FALSE(g.lit(1, -1, 0, 0));
    EXPECT_EQ(fonts->widths.width(-1, 1, 0), 0);
    EXPECT_EQ(fonts->widths.width(1, 1, 5), 0);
}

TEST(FontGlyphs, OnlyTheFirst80000BytesAreRead) {
    testing::TempFolder folder;
    // A record is 11 characters long, so this filler places the first one flush against the limit.
    // It lights column 1 of row 0; had the second been read, it would have lit the same column of
    // row 1.
    std::string file(kFontFileLimit - 11, ';');
    file += "DB01000000B";  // ends exactly at the limit: read
    file += "DB01000000B";  // past it: never read
    folder.write("Char_5.asm", file);
    auto fonts = std::make_unique<Fonts>();
    loadFonts(folder.path(), 1, 80, *fonts);
    EXPECT_TRUE(fonts->glyphs.lit(0, 0, 0, 1));
    EXPECT_FALSE(fonts->glyphs.lit(0, 0, 1, 1));
}

TEST(FontGlyphs, ARecordCutShortByTheEndOfTheFileIsNone) {
    testing::TempFolder folder;
    // The last record of each file has no closing B and must leave row 1 dark, although its digits
    // are all 1. The two files cover both record kinds, DB for slot 0 and DW for slot 3.
    folder.write("Char_5.asm", "DB01000000B\nDB11111111");
    folder.write("Char_16.asm", "DW0100000000000000B\nDW111111111111111");
    auto fonts = std::make_unique<Fonts>();
    loadFonts(folder.path(), 1, 80, *fonts);
    EXPECT_TRUE(fonts->glyphs.lit(0, 0, 0, 1));
    EXPECT_FALSE(fonts->glyphs.lit(0, 0, 1, 0));
    EXPECT_TRUE(fonts->glyphs.lit(3, 0, 0, 1));
    EXPECT_FALSE(fonts->glyphs.lit(3, 0, 1, 0));
}

TEST(FontGlyphs, ShippedFontsLoadToTheLastGlyph) {
    auto fonts = std::make_unique<Fonts>();
    ASSERT_EQ(loadFonts(std::filesystem::path(SIGNCAST_RESOURCE_DIR) / "fonts", 1, 80, *fonts), 0);
    for (int slot = 0; slot < kFontSlots; ++slot) {
        // A single lit dot is enough: code 255 is the highest a byte can hold, so its glyph stays
        // dark if a file is not read to the end.
        bool lit = false;
        for (int r = 0; r < kCellRows; ++r)
            for (int c = 0; c < kCellColumns; ++c)
                lit = lit || fonts->glyphs.lit(slot, glyphIndex(255), r, c);
        EXPECT_TRUE(lit) << "slot " << slot;
    }
}

}  // namespace
}  // namespace signcast
