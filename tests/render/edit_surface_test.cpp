/*
 * Checks how a message is painted as boxes, characters and marks, and how mouse, scroll and status
 * calls act on the result. The paint and mouse tests build a Harness with a fixed character width,
 * fill its buffer and paint to a canvas that records the calls instead of making pixels. Text is
 * wrapped before each paint, because painting and hit testing both take the line starts, and the
 * paint leaves the caret's place on the surface. Expected positions are pixels and so depend on
 * the zoom: 2 is 100 % and 1 is 75 %.
 */
#include "render/edit_surface.h"

#include <gtest/gtest.h>

#include "render/animations.h"
#include "render/edit_surface_input.h"
#include "render_harness.h"

namespace signcast {
namespace {

using testing::Harness;
using testing::RecordingCanvas;
using testing::SignShape;

constexpr Colour kBlack = 0x000000;
// The second value is the sign's width in columns and the last its number of lines. Box edges
// follow from the width: at 100 % the right edge for kShop80 is 6 x 80 + 10 = 490.
constexpr SignShape kShop80{1, 80, 7, 1};
constexpr SignShape kCafe120{1, 120, 16, 2};
constexpr SignShape kHall160{1, 160, 24, 3};
constexpr SignShape kBoard8{2, 192, 64, 8};

// Five columns for every character make positions computable by hand: with a gap column and 6
// pixels a column, a character takes 36 pixels at 100 %.
Harness surfaceHarness(SignShape shape, int zoom) {
    Harness h(shape, zoom);
    h.fixedWidths(5);
    h.surface.width = 800;
    h.surface.height = 600;
    return h;
}

// Wraps on each call, so a test may change text or zoom between paints. The canvas is new each
// time and holds this paint's calls only, while h.surface and h.ui carry over.
RecordingCanvas paint(Harness& h) {
    h.wrap();
    RecordingCanvas canvas;
    paintEditSurface(h.context, *h.buffer, h.starts, h.surface, canvas);
    return canvas;
}

// The document y of the line that the caret at `caret` starts.
int lineY(Harness& h, int caret) {
    h.buffer->caret = caret;
    paint(h);
    return h.surface.caretY;
}

TEST(EditSurfacePaint, EmptyMessagePaintsBoxZero) {
    Harness h = surfaceHarness(kShop80, 2);
    const RecordingCanvas canvas = paint(h);
    EXPECT_EQ(canvas.fills.front(), (testing::Fill{{0, 0, 800, 600}, 0xC0C0C0}));
    EXPECT_EQ(canvas.filled(kBlack), (std::vector<Rect>{{8, 8, 490, 61}}));
    // Centred empty line: 12 + (493 - 12) / 2.
    EXPECT_EQ(h.surface.systemCaretX, 252 - 3);
    EXPECT_EQ(h.surface.systemCaretY, 8);
    EXPECT_EQ(h.surface.caretRect, (Rect{244, 6, 260, 64}));
    EXPECT_EQ(h.surface.caretLineRect, (Rect{0, 6, 500, 64}));
    EXPECT_EQ(hitTest(h.context, *h.buffer, h.starts, h.surface), 0);
}

// The editor's marks: a time object underlined in the gap under its dots, and each page's mode and
// speed right of the boxes at its first line; rendered for the sign, neither shows.
TEST(EditSurfacePaint, MarksShowObjectsAndPages) {
    for (Marks marks : {Marks::Hidden, Marks::Shown}) {
        Harness h = surfaceHarness(kCafe120, 2);
        h.surface.marks = marks;
        h.settings.speedTexts[3] = "3 s";
        recomputeSpacing(h.context.layout, h.settings, *h.buffer);
        h.setText("AT 23:30\rX\rSALE");
        MessageBuffer& buffer = *h.buffer;
        // Positions 3 to 7 are the characters 23:30, after "AT ".
        for (int i = 3; i < 8; ++i)
            buffer.text.objectMarks[static_cast<std::size_t>(i)] = ObjectMark::Time;
        for (int i = 0; i < buffer.length; ++i) {
            buffer.text.pageModes[static_cast<std::size_t>(i)] =
                i <= 10 ? 24 : 6;  // Wipe in, Roll up
            buffer.text.pageSpeeds[static_cast<std::size_t>(i)] = 3;
        }
        const RecordingCanvas canvas = paint(h);
        const std::vector<Rect> underlines = canvas.filled(kObjectMarkColour);
        if (marks == Marks::Hidden) {
            EXPECT_TRUE(underlines.empty());
            EXPECT_TRUE(canvas.texts.empty());
            continue;
        }
        // Five characters of 5 columns and a gap at 100 %: one 2-pixel line under each, from the
        // object's first column on, just below the 7 dot rows.
        ASSERT_EQ(underlines.size(), 5u);
        EXPECT_EQ(underlines.front().height(), 2);
        // The line's y is 8, its dots start 2 pixels lower, the seventh row is 6 x 6 below the
        // first and a dot is 4 high, which gives 50.
        EXPECT_EQ(underlines.front().top, 8 + 2 + 6 * 6 + 4);
        EXPECT_EQ(underlines.back().right - underlines.front().left, 5 * (5 * 6 + 6));
        // Page 1 (lines 1 and 2) and page 2 (line 3), each with its mode and speed.
        ASSERT_EQ(canvas.texts.size(), 4u);
        const int right = boxViewWidth(h.context) + 6;
        EXPECT_EQ(canvas.texts[0], (RecordingCanvas::Label{right, 8, "Wipe in", kPageMarkColour}));
        EXPECT_EQ(canvas.texts[1], (RecordingCanvas::Label{right, 20, "3 s", kPageMarkColour}));
        EXPECT_EQ(canvas.texts[2].text, "Roll up");
        EXPECT_GT(canvas.texts[2].y, 20);
        EXPECT_EQ(canvas.texts[2].x, right);
    }
}

TEST(EditSurfacePaint, TwoLinesShareABoxOnATwoLineSign) {
    Harness h = surfaceHarness(kCafe120, 1);
    recomputeSpacing(h.context.layout, h.settings, *h.buffer);
    h.setText("A\rB\rC");
    EXPECT_EQ(lineY(h, 0), 6);
    EXPECT_EQ(lineY(h, 2), 6 + 33);
    EXPECT_EQ(lineY(h, 4), 81);  // trunc(108 x 0.75), in box 1
    const RecordingCanvas canvas = paint(h);
    // Three lines need two boxes: A at y 6 and B at 39 lie in the first, and C at 81 is in the
    // second, whose top is 80.
    EXPECT_EQ(canvas.filled(kBlack), (std::vector<Rect>{{6, 5, 502, 78}, {6, 80, 502, 153}}));
    EXPECT_EQ(h.surface.lineCount, 3);
}

TEST(EditSurfacePaint, ThreeLineSignAtSeventyFivePercent) {
    Harness h = surfaceHarness(kHall160, 1);
    recomputeSpacing(h.context.layout, h.settings, *h.buffer);
    h.setText("A\rB\rC", 4);
    // Each 24-row line fills a box; the third opens box 2 at t - trunc(t / 220), t = 231.
    EXPECT_EQ(lineY(h, 2), 118);
    EXPECT_EQ(lineY(h, 4), 230);
}

TEST(EditSurfacePaint, EightLineGroupsFollowTheHeaderLines) {
    Harness h = surfaceHarness(kBoard8, 2);
    // Three of the eight lines are header, which leaves five for a group of message lines. Six
    // lines spill into a second group, so 2 x 5 = 10 boxes are painted, their tops 50 pixels
    // apart.
    h.buffer->headerLines = 3;
    h.setText("A\rA\rA\rA\rA\rA");
    const RecordingCanvas canvas = paint(h);
    const std::vector<Rect> boxes = canvas.filled(kBlack);
    ASSERT_EQ(boxes.size(), 10u);
    // The boxes are as wide as the sign's 192 columns, as on every other sign.
    const int right = 6 * 192 + 10;
    EXPECT_EQ(boxes[0], (Rect{8, 5, right, 50}));
    EXPECT_EQ(boxes[4], (Rect{8, 205, right, 250}));
    EXPECT_EQ(boxes[5], (Rect{8, 255, right, 300}));  // the next group starts at line 5
    EXPECT_EQ(canvas.filled(0x444444).size(), 8u);
    EXPECT_TRUE(h.ui.boxes.empty());

    // Eight header lines leave 8 - 8 = 0 lines for a group. No black box is painted then, and the
    // case is reported in a message box.
    h.buffer->headerLines = 8;
    const RecordingCanvas none = paint(h);
    EXPECT_TRUE(none.filled(kBlack).empty());
    ASSERT_EQ(h.ui.boxes.size(), 1u);
    EXPECT_EQ(h.ui.boxes[0].text, "Zero Divide : 1");
}

TEST(EditSurfacePaint, RotatingPagesGetArrows) {
    Harness h = surfaceHarness(kShop80, 2);
    h.setText("AB\rCD");
    h.buffer->text.pageModes.fill(kRotateS);
    const RecordingCanvas canvas = paint(h);
    ASSERT_EQ(canvas.bitmaps.size(), 2u);
    EXPECT_EQ(canvas.bitmaps[0].resource, 195);
    // Line 0 ends at 12 + ... : the first arrow sits 12 pixels left of that end.
    const int end = h.starts.at(0) + 2 * (5 * 6 + 6);
    EXPECT_EQ(canvas.bitmaps[0].destination.left, end - 12);
    EXPECT_EQ(canvas.bitmaps[1].destination.left, h.starts.at(1) + 1 - 6);

    h.context.zoom = zoomFor(0);
    EXPECT_EQ(paint(h).bitmaps[0].resource, 196);

    // Slot 12 is past the last font slot. It is the buffer's current slot, not one stored with a
    // character, and the paint reports it.
    h.buffer->current.fontSlot = 12;
    paint(h);
    ASSERT_FALSE(h.ui.boxes.empty());
    EXPECT_EQ(h.ui.boxes[0].text, "Error font : 12");
}

TEST(EditSurfacePaint, AnimationPictures) {
    Harness h = surfaceHarness(kCafe120, 2);
    h.settings.animationPaletteVariant = 'F';
    h.setText("\xFE");
    // The character 0xFE only marks the place of an animation; this code, looked up in the palette
    // variant, chooses the picture, and a selected animation has a different one.
    h.buffer->text.objectCodes[0] = 'B';
    EXPECT_EQ(paint(h).bitmaps.at(0).resource, 206);
    h.buffer->selEnd = 1;
    EXPECT_EQ(paint(h).bitmaps.at(0).resource, 209);

    h.settings.animationPaletteVariant = 'X';
    EXPECT_TRUE(paint(h).bitmaps.empty());
    EXPECT_EQ(animationPicture(h.settings, 'S', false), 0);
    h.settings.animationPaletteVariant = 'A';
    h.settings.signature = "364";
    EXPECT_EQ(animationPicture(h.settings, 'S', false), 0);  // picture 9 is not in that set
    EXPECT_EQ(animationPicture(h.settings, 'Z', true), 225);
}

TEST(EditSurfacePaint, DamagedAttributesDrawNothing) {
    Harness h = surfaceHarness(kShop80, 2);
    // C gets a lit dot so that its colour is what decides: without the dot it would draw nothing
    // even in a valid colour.
    h.fonts->glyphs.rows[1][glyphIndex('C')][0] = 1;
    h.setText("ABC");
    h.buffer->text.fontSlots[0] = 200;
    h.buffer->text.aspects[1] = 99;
    h.buffer->text.colours[2] = 0x7F;
    const RecordingCanvas canvas = paint(h);
    EXPECT_EQ(canvas.fills.size(), 2u);  // the erase and box 0
    h.surface.pointerX = 400;
    h.surface.pointerY = 30;
    EXPECT_LE(hitTest(h.context, *h.buffer, h.starts, h.surface), 3);
}

TEST(EditSurfaceMouse, HitTestFindsTheNearestPosition) {
    Harness h = surfaceHarness(kShop80, 2);
    h.setText("ABC");
    paint(h);
    const int x0 = h.starts.at(0);
    // Characters are 36 pixels apart at 100 %; the test point is at their cell's middle height.
    h.surface.pointerY = 4 + 4 * 7;
    // A cell is 36 pixels wide. 38 is 2 pixels past the border between A and B, so position 1 is
    // nearest; 56 is 20 pixels into B, past its middle at 18, and gives position 2.
    h.surface.pointerX = x0 + 36 + 2;
    EXPECT_EQ(hitTest(h.context, *h.buffer, h.starts, h.surface), 1);
    h.surface.pointerX = x0 + 36 + 20;
    EXPECT_EQ(hitTest(h.context, *h.buffer, h.starts, h.surface), 2);
    h.surface.pointerY = 500;
    EXPECT_EQ(hitTest(h.context, *h.buffer, h.starts, h.surface), 0);
}

TEST(EditSurfaceMouse, ClickAndDrag) {
    Harness h = surfaceHarness(kShop80, 2);
    h.setText("ABC");
    paint(h);
    const int y = 4 + 4 * 7;
    const int x0 = h.starts.at(0);

    EXPECT_EQ(click(h.context, *h.buffer, h.starts, h.surface, x0 + 38, y, false, 3),
              ClickResult::FocusToMainWindow);
    // 10 lies inside the black box, which starts at 8, and still counts as outside; 495 is beyond
    // the box's right edge at 490.
    EXPECT_EQ(click(h.context, *h.buffer, h.starts, h.surface, 10, y, true, 3),
              ClickResult::Outside);
    EXPECT_EQ(click(h.context, *h.buffer, h.starts, h.surface, 495, y, true, 3),
              ClickResult::Outside);
    EXPECT_EQ(h.buffer->caret, 0);
    EXPECT_EQ(h.ui.paletteRefreshes, 0);

    EXPECT_EQ(click(h.context, *h.buffer, h.starts, h.surface, x0 + 38, y, true, 3),
              ClickResult::Placed);
    EXPECT_EQ(h.buffer->caret, 1);
    EXPECT_EQ(h.buffer->selAnchor, 1);
    EXPECT_EQ(h.buffer->selEnd, 1);
    EXPECT_TRUE(h.surface.dragging);
    EXPECT_EQ(h.ui.paletteRefreshes, 1);
    EXPECT_EQ(h.ui.statusRefreshes, 1);

    drag(h.context, *h.buffer, h.starts, h.surface, x0 + 2 * 36 + 2, y, 1);
    EXPECT_EQ(h.buffer->selAnchor, 1);
    EXPECT_EQ(h.buffer->selEnd, 2);
    EXPECT_EQ(h.buffer->caret, 2);
    // With 0 as the last argument the drag ends without following the pointer: x0 is where
    // position 0 lies, yet the caret stays at 2.
    drag(h.context, *h.buffer, h.starts, h.surface, x0, y, 0);
    EXPECT_FALSE(h.surface.dragging);
    EXPECT_EQ(h.buffer->caret, 2);
}

TEST(EditSurfaceScroll, CommandsStayWithinThePaintedLines) {
    EditSurface surface;
    surface.lineCount = 1;
    EXPECT_EQ(scrollCommand(surface, ScrollCommand::Bottom, 0), 0);
    EXPECT_EQ(surface.scrollPosition, 0);

    surface.lineCount = 10;
    // Each result is the distance really moved. With ten lines the position runs from 0 to 9: it
    // goes to 6, to 9, stays at 9, jumps to 4 by the thumb and returns to 0.
    EXPECT_EQ(scrollCommand(surface, ScrollCommand::PageDown, 0), 6);
    EXPECT_EQ(scrollCommand(surface, ScrollCommand::LineDown, 0), 3);
    EXPECT_EQ(scrollCommand(surface, ScrollCommand::LineDown, 0), 0);
    EXPECT_EQ(scrollCommand(surface, ScrollCommand::ThumbTrack, 4), -5);
    EXPECT_EQ(scrollCommand(surface, ScrollCommand::PageUp, 0), -4);
    EXPECT_EQ(surface.scrollPosition, 0);
}

TEST(EditSurfaceScroll, StatusRefreshOnlyWhenSomethingChanged) {
    Harness h = surfaceHarness(kShop80, 2);
    h.setText("A\rB");
    statusRefresh(*h.buffer, h.surface, 4, h.ui);
    statusRefresh(*h.buffer, h.surface, 4, h.ui);
    EXPECT_EQ(h.ui.statusRefreshes, 1);
    h.buffer->caret = 3;
    statusRefresh(*h.buffer, h.surface, 4, h.ui);
    statusRefresh(*h.buffer, h.surface, 5, h.ui);
    EXPECT_EQ(h.ui.statusRefreshes, 3);
}

}  // namespace
}  // namespace signcast
