/*
 * Checks the squares that drawCharacter fills for one character: their place and size for each
 * aspect and zoom, and their colour for palette codes, RGB values and effects. The glyphs are set
 * by hand in a Fonts object, mostly a '!' of two dots, so every expected square can be worked out.
 * draw() records the fills in drawing order, which matters because a selection background and a
 * shadow must come before the dots that cover them. The last two tests turn to the built-in wide
 * letters and to pictures stretched to the sign's width.
 */
#include "render/led_drawing.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "render_harness.h"

namespace signcast {
namespace {

using testing::Fill;
using testing::RecordingCanvas;

constexpr int kBang = 1;  // glyph of '!'

// '!' in slot 1: dots at (row 0, column 4) and (row 6, column 1), five columns wide.
std::unique_ptr<Fonts> bangFonts() {
    auto fonts = std::make_unique<Fonts>();
    // Bit n of a row is column n. The second dot is placed by the cell height, so it is in the
    // bottom row of each slot, whatever its height.
    for (int slot : {0, 1, 3}) {
        fonts->glyphs.rows[slot][kBang][0] = 1u << 4;
        fonts->glyphs.rows[slot][kBang][cellHeight(slot) - 1] = 1u << 1;
        fonts->widths.widths[slot][kBang] = {5, 6, 10, 11, 6};
    }
    return fonts;
}

// Each call records on a canvas of its own. The default origin of 100, 50 is the one from which
// the expected positions are computed.
std::vector<Fill> draw(const Fonts& fonts, LedState led, LedCharacter c, int x = 100, int y = 50) {
    RecordingCanvas canvas;
    drawCharacter(canvas, fonts, led, c, x, y);
    return canvas.fills;
}

Fill dot(int x, int y, int size, Colour colour) { return {{x, y, x + size, y + size}, colour}; }

TEST(LedDrawing, DotsOfEachAspectAndZoom) {
    const auto fonts = bangFonts();
    constexpr Colour red = 0xFF0000;
    constexpr Colour green = 0x00FF00;
    struct Case {
        int aspect;
        int zoom;
        std::vector<Fill> dots;
    };
    // A dot's left is 100 + column x pitch and its top 52 + row x pitch, with a pitch of 3, 4, 6,
    // 12 and 36 pixels at zooms 0, 1, 2, 4 and 7. The dot in column 4, row 0 at zoom 2 is at 100 +
    // 4 x 6 = 124. Wide repeats a dot one column to the right, double wide turns column 4 into 8
    // and 9, both together into 8, 9 and 10. A shadow is drawn one column to the right, before its
    // dot.
    const Case cases[] = {
        {kNormal, 2, {dot(124, 52, 4, red), dot(106, 88, 4, red)}},
        {kNormal, 0, {dot(112, 52, 2, red), dot(103, 70, 2, red)}},
        {kNormal, 4, {dot(148, 52, 8, red), dot(112, 124, 8, red)}},    // 200 %
        {kNormal, 7, {dot(244, 52, 24, red), dot(136, 268, 24, red)}},  // 600 %
        {kWide,
         0,
         {dot(112, 52, 2, red), dot(115, 52, 2, red), dot(103, 70, 2, red), dot(106, 70, 2, red)}},
        {kDoubleWide,
         1,
         {dot(132, 52, 3, red), dot(136, 52, 3, red), dot(108, 76, 3, red), dot(112, 76, 3, red)}},
        {kWideDoubleWide,
         2,
         {dot(148, 52, 4, red), dot(154, 52, 4, red), dot(160, 52, 4, red), dot(112, 88, 4, red),
          dot(118, 88, 4, red), dot(124, 88, 4, red)}},
        {kShadow,
         2,
         {dot(130, 52, 4, green), dot(124, 52, 4, red), dot(112, 88, 4, green),
          dot(106, 88, 4, red)}},
    };
    for (const Case& c : cases) {
        LedCharacter character{'!', 0, 0, 1, c.aspect, false};
        EXPECT_EQ(draw(*fonts, {1, zoomFor(c.zoom), 0}, character), c.dots)
            << "aspect " << c.aspect << " zoom " << c.zoom;
    }
}

// The colour of each dot drawn, in drawing order.
std::vector<Colour> colours(const std::vector<Fill>& fills) {
    std::vector<Colour> out;
    for (const Fill& f : fills) out.push_back(f.colour);
    return out;
}

TEST(LedDrawing, PaletteColourCodes) {
    auto fonts = bangFonts();
    // A column of five dots in slot 0.
    for (int r = 0; r < 5; ++r) fonts->glyphs.rows[0][2][r] = 1;
    fonts->widths.widths[0][2] = {1, 2, 2, 3, 2};
    // The third value drives the changing colours. It is 3 here and not 0, so that a code which
    // depends on it can be told from one that does not.
    const LedState level1{1, zoomFor(2), 3};

    EXPECT_EQ(colours(draw(*fonts, level1, {'"', 8, 0, 0, kWide, false})),
              (std::vector<Colour>{0xFF0000, 0xFF0000, 0xFF6600, 0xFF6600, 0xFFA500, 0xFFA500,
                                   0xFFDD00, 0xFFDD00, 0x00FF00, 0x00FF00}));
    // Rainbow: entry (row + 3 x) mod 7, here 6, 0, 1, 2, 3 from x = 100.
    EXPECT_EQ(colours(draw(*fonts, level1, {'"', 9, 0, 0, kNormal, false})),
              (std::vector<Colour>{0xFFDD00, 0x00FF00, 0x00FF00, 0x00DD00, 0xFF0000}));
    // Code 10 gives the whole glyph one colour that changes with the state: under protocol 1 the
    // third value 3 gives 0xFFDD00 and 0 gives 0xFF0000, while protocol 2 answers 0xFFA500 at 0.
    EXPECT_EQ(colours(draw(*fonts, level1, {'!', 10, 0, 1, kNormal, false})),
              (std::vector<Colour>{0xFFDD00, 0xFFDD00}));
    EXPECT_EQ(colours(draw(*fonts, {1, zoomFor(2), 0}, {'!', 10, 0, 1, kNormal, false})),
              (std::vector<Colour>{0xFF0000, 0xFF0000}));
    EXPECT_EQ(colours(draw(*fonts, {2, zoomFor(2), 0}, {'!', 10, 0, 1, kNormal, false})),
              (std::vector<Colour>{0xFFA500, 0xFFA500}));
    EXPECT_EQ(colours(draw(*fonts, level1, {'!', 11, 0, 1, kNormal, false})),
              (std::vector<Colour>{0xFFFFFF, 0xFFFFFF}));
    // Shadow with a multicoloured code: the main dots take the row gradient, the shadows green.
    EXPECT_EQ(colours(draw(*fonts, level1, {'!', 9, 0, 1, kShadow, false})),
              (std::vector<Colour>{0x00FF00, 0xDD0000, 0x00FF00, 0x00DD00}));
    EXPECT_EQ(colours(draw(*fonts, level1, {'!', 4, 0, 1, kShadow, false})),
              (std::vector<Colour>{0xFF0000, 0xFFDD00, 0xFF0000, 0xFFDD00}));
}

TEST(LedDrawing, EverySingleColourCode) {
    const auto fonts = bangFonts();
    // Codes 8, 9 and 10 are left out because their colour depends on the row, the position or the
    // state; the test above covers them.
    const std::pair<int, Colour> table[] = {
        {0, 0xFF0000}, {1, 0xDD0000}, {2, 0x00FF00}, {3, 0x00DD00},  {4, 0xFFDD00},
        {5, 0xFFA500}, {6, 0xFF6600}, {7, 0xFF8800}, {11, 0xFFFFFF},
    };
    for (const auto& [code, colour] : table)
        EXPECT_EQ(colours(draw(*fonts, {1, zoomFor(2), 0}, {'!', code, 0, 1, kNormal, false})),
                  (std::vector<Colour>{colour, colour}))
            << "code " << code;
}

// An RGB colour as stored, from its #RRGGBB: red in the low byte.
constexpr std::uint32_t stored(Colour rrggbb) {
    // Swaps the outer bytes and keeps green in the middle: 0xFF8000 becomes 0x0080FF. Applying it
    // twice gives the colour back. The argument must fit in 24 bits, or its top byte would spill
    // into the result.
    return (rrggbb & 0xFF) << 16 | (rrggbb & 0xFF00) | rrggbb >> 16;
}

TEST(LedDrawing, DimRgbColoursAreShownBrighter) {
    const auto fonts = bangFonts();
    // Only an exact match is replaced: 0x400000 is shown as 0xBB0000, but 0x400001 stays as it is.
    // A replacement is not looked up again, so 0xBB0000 stays too.
    const std::pair<Colour, Colour> table[] = {
        {0x400000, 0xBB0000}, {0x004000, 0x00BB00}, {0x404000, 0xFF8800}, {0xFF8000, 0xFF6600},
        {0x40FF00, 0xFFFF00}, {0xFFFF00, 0xFF6600}, {0x000040, 0x0000BB}, {0x400040, 0xFF80FF},
        {0xFF0040, 0xD000D0}, {0x004040, 0x40A0FF}, {0x404040, 0xA0A0A0}, {0xFF4040, 0xFF0080},
        {0x00FF40, 0xCCFFFF}, {0x40FF40, 0xFFFFFF}, {0xFFFF40, 0xFFC0E0}, {0x400080, 0x8000FF},
        {0x8000FF, 0xFF00FF}, {0x0040FF, 0x4080FF}, {0xFF40FF, 0x8080FF}, {0x40FFFF, 0xD0E0FF},
        {0xFFFFFF, 0xFFE0FF}, {0xFF0000, 0xFF0000}, {0x0000FF, 0x0000FF}, {0xBB0000, 0xBB0000},
        {0x400001, 0x400001}, {0x123456, 0x123456},
    };
    // The first 21 are replaced; colours outside the table are drawn as they are.
    for (const auto& [colour, shown] : table)
        EXPECT_EQ(colours(draw(*fonts, {4, zoomFor(2), 0},
                               {'!', kColourValueDecides, stored(colour), 1, kNormal, false})),
                  (std::vector<Colour>{shown, shown}))
            << std::hex << "#" << colour;
}

TEST(LedDrawing, RgbColoursAndEffects) {
    auto fonts = bangFonts();
    for (int r = 0; r < 5; ++r) fonts->glyphs.rows[0][2][r] = 1;
    fonts->widths.widths[0][2] = {1, 2, 2, 3, 2};
    const LedState rgb{4, zoomFor(1), 0};

    // Dim grey is shown brighter, and the small font sits 11 pixels lower at 75 %.
    const auto grey = draw(*fonts, rgb, {'!', kColourValueDecides, 0x404040, 0, kNormal, false});
    const auto plain = draw(*fonts, {1, zoomFor(1), 0}, {'!', 0, 0, 0, kNormal, false});
    ASSERT_EQ(grey.size(), 2u);
    EXPECT_EQ(grey[0].colour, 0xA0A0A0u);
    EXPECT_EQ(grey[0].area.top, plain[0].area.top + 11);
    // Stored colours keep red in the low byte.
    EXPECT_EQ(draw(*fonts, rgb, {'!', 100, 0xFF8000, 1, kNormal, false})[0].colour, 0x0080FFu);
    // Column rainbow by glyph column: 4, then 1.
    EXPECT_EQ(colours(draw(*fonts, rgb, {'!', 100, kEffectColumnRainbow, 1, kNormal, false})),
              (std::vector<Colour>{0x0000FF, 0xFF8000}));
    // Row colours; a font below seven rows takes every second entry.
    EXPECT_EQ(colours(draw(*fonts, rgb, {'"', 100, kEffectRowColours, 0, kNormal, false})),
              (std::vector<Colour>{0xFF0000, 0xFFDD00, 0xFFDD00, 0x0000FF, 0x0000FF}));
    // The fills alternate between a green shadow and its dot. With the third state value at 4 the
    // rows take shifted entries: the first dot is 0xFFDD00, where the plain row colours above
    // begin with 0xFF0000.
    EXPECT_EQ(colours(draw(*fonts, {4, zoomFor(1), 4},
                           {'"', 100, kEffectCyclingRows, 0, kShadow, false})),
              (std::vector<Colour>{0x00FF00, 0xFFDD00, 0x00FF00, 0xFFDD00, 0x00FF00, 0x0000FF,
                                   0x00FF00, 0x0000FF, 0x00FF00, 0x0000FF}));
    EXPECT_EQ(
        draw(*fonts, {4, zoomFor(1), 25}, {'!', 100, kEffectCycle, 1, kNormal, false})[0].colour,
        0xFF0000u);
    // Shadows: green behind red, red behind other colours.
    EXPECT_EQ(draw(*fonts, rgb, {'!', 100, 0x0000FF, 1, kShadow, false})[0].colour, 0x00FF00u);
    // These are stored values, with red in the low byte: 0x0000FF above is red and gets a green
    // shadow, and 0xFF0000 here is blue and gets a red one.
    EXPECT_EQ(draw(*fonts, rgb, {'!', 100, 0xFF0000, 1, kShadow, false})[0].colour, 0xFF0000u);
}

TEST(LedDrawing, ValuesOutsideTheirTablesDrawNothing) {
    const auto fonts = bangFonts();
    const LedState led{1, zoomFor(2), 0};
    // One value at a time leaves its table: the colour code, twice, then the slot and the aspect.
    // The largest zoom, by contrast, is valid and draws both dots.
    EXPECT_TRUE(draw(*fonts, led, {'!', 50, 0, 1, kNormal, false}).empty());
    EXPECT_TRUE(draw(*fonts, led, {'!', -1, 0, 1, kNormal, false}).empty());
    EXPECT_TRUE(draw(*fonts, led, {'!', 0, 0, 12, kNormal, false}).empty());
    EXPECT_TRUE(draw(*fonts, led, {'!', 0, 0, 1, 5, false}).empty());
    EXPECT_TRUE(draw(*fonts, {1, zoomFor(7), 0}, {'!', 0, 0, 1, kNormal, false}).size() == 2);
    // A line break uses glyph 255, whose width is 0 here.
    EXPECT_TRUE(draw(*fonts, led, {kHardBreak, 0, 0, 1, kNormal, false}).empty());
}

TEST(LedDrawing, SelectionBackground) {
    const auto fonts = bangFonts();
    const LedState led{1, zoomFor(2), 0};
    const auto fills = draw(*fonts, led, {'!', 0, 0, 1, kNormal, true}, 100, 50);
    ASSERT_FALSE(fills.empty());
    // The background is the first fill, so the dots land on top of it. It starts 4 pixels left of
    // x and 1 above y. Its right edge is 100 + 5 x 6 + 2 = 132 for a glyph five columns wide, and
    // its bottom is 52 + 7 x 6 = 94.
    EXPECT_EQ(fills[0], (Fill{{96, 49, 132, 94}, kSelectionColour}));
    // Wide at 75 %: x + trunc(6 x 6 x 0.75 + 2).
    const auto wide = draw(*fonts, {1, zoomFor(1), 0}, {'!', 0, 0, 1, kWide, true}, 100, 50);
    // The bottom is truncated as well: seven rows at 75 % are 42 x 0.75 = 31.5, which counts as
    // 31.
    EXPECT_EQ(wide[0].area, (Rect{96, 49, 129, 52 + 31}));
}

TEST(LedDrawing, WideLetterSet) {
    auto fonts = bangFonts();
    const int m = glyphIndex('m');
    // The glyph needs a width, since one of width 0 draws nothing. The second entry is wider than
    // the usual 3 + 1, which leaves room for the built-in letter in the wide aspect.
    fonts->widths.widths[1][m] = {3, 8, 6, 16, 4};
    fonts->widths.widths[0][m] = {3, 4, 6, 7, 4};
    fonts->glyphs.rows[1][m][0] = 1;  // never drawn in the wide aspects on level 1
    fonts->glyphs.rows[0][m][0] = 1;

    const auto bitmap = draw(*fonts, {1, zoomFor(2), 0}, {'m', 0, 0, 1, kWide, false});
    // The loaded glyph has a single dot at row 0, column 0, so 21 dots that begin at row 2 can
    // only come from the built-in letter.
    EXPECT_EQ(bitmap.size(), 21u);
    EXPECT_EQ(bitmap[0], dot(106, 52 + 12, 4, 0xFF0000));  // row 2, column 1
    // Slot 0 has no built-in letters: the loaded glyph, widened.
    EXPECT_EQ(draw(*fonts, {1, zoomFor(2), 0}, {'m', 0, 0, 0, kWide, false}),
              (std::vector<Fill>{dot(100, 52, 4, 0xFF0000), dot(106, 52, 4, 0xFF0000)}));
    // Protocol 0 has no wide letter set.
    EXPECT_EQ(draw(*fonts, {0, zoomFor(2), 0}, {'m', 0, 0, 1, kWide, false}).size(), 2u);

    // The arguments after the aspect are the row and then the column, counted in the widened
    // letter.
    EXPECT_TRUE(wideLetterLit(5, 'w', kWideDoubleWide, 6, 2));
    EXPECT_FALSE(wideLetterLit(5, 'w', kWideDoubleWide, 6, 8));
    EXPECT_TRUE(wideLetterLit(3, 'W', kWideDoubleWide, 11, 8));
    EXPECT_TRUE(wideLetterLit(1, 'M', kWideDoubleWide, 2, 6));  // column 3 doubled
    EXPECT_FALSE(wideLetterLit(1, 'M', kWideDoubleWide, 2, 8));
    EXPECT_FALSE(wideLetterLit(2, 'M', kWide, 0, 0));
}

TEST(LedDrawing, PicturesAtSignWidth) {
    RecordingCanvas canvas;
    drawPictureAtSignWidth(canvas, 292, 6, 40, 0.75, 120);
    ASSERT_EQ(canvas.bitmaps.size(), 1u);
    // The width is 120 columns of 6 pixels at 0.75, which makes 540.
    EXPECT_EQ(canvas.bitmaps[0].destination, (Rect{6, 40, 6 + 540, 40 + 8}));
    EXPECT_EQ(canvas.bitmaps[0].sourceX, -1);
    EXPECT_EQ(canvas.bitmaps[0].sourceY, -3);
}

}  // namespace
}  // namespace signcast
