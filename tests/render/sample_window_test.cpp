#include "render/sample_window.h"

#include <gtest/gtest.h>

#include "render_harness.h"

namespace signcast {
namespace {

using testing::RecordingCanvas;
using testing::SignShape;

// One lit dot at the top left of A, B and C in every slot.
std::unique_ptr<Fonts> abcFonts(int doubleWide) {
    auto fonts = std::make_unique<Fonts>();
    for (int slot = 0; slot < kFontSlots; ++slot) {
        for (char c : {'A', 'B', 'C'}) {
            const int g = glyphIndex(c);
            fonts->glyphs.rows[slot][g][cellHeight(slot) - 1] = 1;
            fonts->widths.widths[slot][g] = {5, 6, doubleWide, doubleWide + 1, 6};
        }
    }
    return fonts;
}

// The fills after the black erase.
std::vector<testing::Fill> dots(const RecordingCanvas& canvas) {
    return {canvas.fills.begin() + 1, canvas.fills.end()};
}

TEST(SampleWindow, ColourMixCyclesFromTheThirdStep) {
    const auto fonts = abcFonts(10);
    const Settings settings = testing::makeSettings({1, 80, 7, 1});
    CurrentAttributes current;
    current.colour = 10;
    RecordingCanvas canvas;
    paintSample(canvas, *fonts, settings, zoomFor(2), current);
    EXPECT_EQ(canvas.fills.front(), (testing::Fill{{0, 0, 160, 50}, 0x000000}));
    const auto d = dots(canvas);
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].colour, 0xFFA500u);
    EXPECT_EQ(d[1].colour, 0xFFDD00u);
    EXPECT_EQ(d[2].colour, 0x00FF00u);
    // Normal: B at (5 + 1) x 6 + 2, C at (5 + 5 + 2) x 6 + 2; the letters' top at y 0.
    EXPECT_EQ(d[1].area.left, 38);
    EXPECT_EQ(d[2].area.left, 74);
    EXPECT_EQ(d[0].area.top, 2 + 6 * 6);
}

TEST(SampleWindow, DoubleWideAtFullSize) {
    const auto fonts = abcFonts(10);
    CurrentAttributes current;
    current.aspect = kDoubleWide;
    RecordingCanvas canvas;
    paintSample(canvas, *fonts, testing::makeSettings({1, 80, 7, 1}), zoomFor(2), current);
    const auto d = dots(canvas);
    ASSERT_EQ(d.size(), 6u);
    EXPECT_EQ(d[2].area.left, 74);
    EXPECT_EQ(d[4].area.left, 146);
}

TEST(SampleWindow, SmallFontOnAnRgbSignSitsLower) {
    const auto fonts = abcFonts(10);
    CurrentAttributes current;
    current.fontSlot = 0;
    RecordingCanvas canvas;
    paintSample(canvas, *fonts, testing::makeSettings({4, 96, 16, 2}), zoomFor(1), current);
    // 13 for the zoom level, 11 more for the small font on RGB signs, then its bottom row.
    EXPECT_EQ(dots(canvas)[0].area.top, 13 + 11 + 2 + 4 * 4);
    EXPECT_EQ(dots(canvas)[0].colour, 0xFF0000u);
    EXPECT_EQ(sampleWindowSize(testing::makeSettings({2, 192, 64, 8})), (Size{110, 50}));
}

}  // namespace
}  // namespace signcast
