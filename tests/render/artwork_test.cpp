// The shipped artwork: glyphs as the loader reads them against the hand-drawn tables they come
// from, and every picture the program asks for by number.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "render/fonts.h"
#include "render/png_image.h"

namespace signcast {
namespace {

const std::filesystem::path kResources(SIGNCAST_RESOURCE_DIR);
const std::filesystem::path kTables =
    std::filesystem::path(SIGNCAST_SOURCE_DIR) / "tools" / "fontgen";

// The rows of one glyph in a hand-drawn table ('#' lit), its blank columns at either side trimmed.
std::vector<std::string> tableGlyph(const std::string& table, const std::string& name, int rows) {
    std::ifstream in(kTables / table);
    std::string line;
    // A table puts a line of glyph names above the rows that draw those glyphs side by side, so
    // the name's place among the words of its line is also the place of its cell in each row.
    while (std::getline(in, line)) {
        std::istringstream names(line);
        std::vector<std::string> tokens{std::istream_iterator<std::string>(names), {}};
        auto at = std::find(tokens.begin(), tokens.end(), name);
        if (line.rfind("//", 0) == 0 || at == tokens.end()) continue;
        std::vector<std::string> glyph;
        for (int r = 0; r < rows && std::getline(in, line); ++r) {
            std::istringstream cells(line);
            std::vector<std::string> row{std::istream_iterator<std::string>(cells), {}};
            // at() throws when a row has fewer cells than the name's place needs.
            glyph.push_back(row.at(static_cast<std::size_t>(at - tokens.begin())));
        }
        // The trim uses the lit columns of the whole glyph, not of each row, so the rows stay
        // aligned: .#.. and ..#. give first 1 and last 2 and become "#." and ".#". A glyph without
        // any '#' leaves first at npos, and substr throws.
        std::size_t first = std::string::npos, last = 0;
        for (const std::string& row : glyph)
            if (row.find('#') != std::string::npos) {
                first = std::min(first, row.find('#'));
                last = std::max(last, row.rfind('#'));
            }
        for (std::string& row : glyph) row = row.substr(first, last - first + 1);
        return glyph;
    }
    // A missing file and an unknown name both end here, and the caller's size check turns the
    // empty result into a failure.
    return {};
}

TEST(Artwork, GlyphsLoadAsTheirTablesDrawThem) {
    auto fonts = std::make_unique<Fonts>();
    ASSERT_EQ(loadFonts(kResources / "fonts", 1, 80, *fonts), 0);
    struct Case {
        int slot;
        const char* table;
        const char* name;
        int code;
        int rows;
    };
    // The second case expects the small g of slot 0 to look like the drawing of G, while the 7-row
    // table has a g of its own.
    const Case cases[] = {
        {0, "glyphs5.txt", "A", 'A', 5},
        {0, "glyphs5.txt", "G", 'g', 5},
        {1, "glyphs7.txt", "A", 'A', 7},
        {1, "glyphs7.txt", "g", 'g', 7},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> expected = tableGlyph(c.table, c.name, c.rows);
        ASSERT_EQ(expected.size(), static_cast<std::size_t>(c.rows)) << c.table << " " << c.name;
        for (int r = 0; r < c.rows; ++r) {
            std::string loaded;
            // One column more than the drawing is read, and the added '.' demands that it is dark,
            // so a loaded glyph wider than its table fails.
            for (int col = 0; col < static_cast<int>(expected[0].size()) + 1; ++col)
                loaded += fonts->glyphs.lit(c.slot, glyphIndex(c.code), r, col) ? '#' : '.';
            EXPECT_EQ(loaded, expected[static_cast<std::size_t>(r)] + ".")
                << "slot " << c.slot << " '" << char(c.code) << "' row " << r;
        }
    }
}

TEST(Artwork, EveryPictureTheProgramAsksForIsThere) {
    std::vector<int> bitmaps = {159, 195, 196, 234, 237, 239, 241, 305, 336, 337};
    // Both ends of a range are included. The first pair spells out its type so that the bare
    // braces after it convert to the same one.
    for (auto [from, to] : {std::pair{161, 171},
                            {246, 246},
                            {248, 259},
                            {261, 276},
                            {178, 186},
                            {188, 189},
                            {191, 193},
                            {202, 225},
                            {292, 295},
                            {297, 303}})
        for (int n = from; n <= to; ++n) bitmaps.push_back(n);
    for (int n : bitmaps) {
        std::optional<Image> image = readPng(kResources / "bitmaps" / (std::to_string(n) + ".png"));
        // Stops at the first unreadable picture, because the next line dereferences the optional.
        ASSERT_TRUE(image) << n;
        EXPECT_GT(image->width * image->height, 0) << n;
    }
    EXPECT_EQ(readPng(kResources / "bitmaps" / "195.png")->width, 11);
    EXPECT_EQ(readPng(kResources / "bitmaps" / "195.png")->height, 11);
    EXPECT_EQ(readPng(kResources / "bitmaps" / "196.png")->width, 7);
    EXPECT_EQ(readPng(kResources / "bitmaps" / "196.png")->height, 8);

    std::vector<std::string> icons = {"135", "156", "157", "174", "175", "317", "ICON_PEN"};
    for (auto [from, to] : {std::pair{137, 140}, {142, 146}, {150, 153}, {194, 197}})
        for (int n = from; n <= to; ++n) icons.push_back(std::to_string(n));
    for (const std::string& name : icons) {
        std::ifstream in(kResources / "icons" / (name + ".svg"));
        // A missing file reads as an empty string and fails both searches; the closing tag also
        // catches a file cut short.
        std::string svg{std::istreambuf_iterator<char>(in), {}};
        EXPECT_NE(svg.find("<svg"), std::string::npos) << name;
        EXPECT_NE(svg.find("</svg>"), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace signcast
