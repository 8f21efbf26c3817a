/*
 * Turns pointer positions and scroll-bar commands into a caret, a selection and a scroll position.
 * click and drag first store the pointer in the EditSurface, because hitTest reads it from there;
 * hitTest then walks the text from its start and also leaves the rectangle that drag invalidates.
 * An accepted press raises the dragging flag and collapses the selection, and moves stretch it
 * until one arrives with no button or key held. Scrolling only changes scrollPosition, which
 * hitTest turns into a pixel offset.
 */
#include "render/edit_surface_input.h"

#include <algorithm>
#include <cstdlib>

namespace signcast {
namespace {

// A character is found from a point this many layout units a row of its font below its line's
// top, and within as much above or below it.
constexpr int kPointerRowUnits = 4;
// Farther than this from the pointer, in pixels, no position is under it.
constexpr int kFarthestPixels = 9999;
// Where a selection end that is not in the text counts as being, in pixels.
constexpr int kBelowTextPixels = 2000;
// Clicks left of this, in layout units, are left of the text.
constexpr int kTextLeft = 13;
// Lines a scroll-bar arrow and a click beside the thumb scroll by.
constexpr int kArrowScrollLines = 3;
constexpr int kPageScrollLines = 6;

}  // namespace

int hitTest(const RenderContext& context, const MessageBuffer& buffer, const LineStarts& starts,
            EditSurface& surface) {
    const double scale = context.zoom.scale;
    const int pitch = context.zoom.pitch;
    const int offset = scrollOffset(context, surface);
    CharacterPlacement place(context, buffer, starts,
                             scaled(context.layout.firstLineTop / 2, scale));
    int best = kFarthestPixels;
    int result = 0;
    int anchorY = 0;
    int endY = kBelowTextPixels;
    // Positions far from the pointer are entered and advanced past too, because each place builds
    // on the one before. With an empty text, or no line near the pointer, the result stays 0.
    for (int k = 0; k < buffer.length && buffer.storedCharAt(k) != 0; ++k) {
        place.enter(k);
        const int rows = cellHeight(buffer.slotAt(k));
        const int dx = std::abs(place.x - surface.pointerX);
        const int dy =
            std::abs(place.y - offset + scaled(kPointerRowUnits * rows, scale) - surface.pointerY);
        // A 7-row font at 100 % matches within 28 pixels of a point 28 below its line's top. The
        // strict comparison lets the earlier position win a tie.
        if (dx + dy < best && dy < kPointerRowUnits * rows * scale) {
            best = dx + dy;
            // Past half the character's columns plus its gap the pointer belongs to the next
            // position: width 5 at pitch 6 gives 5 * 3 = 15 pixels plus the gap.
            result = dx > place.width(k) * (pitch / 2) + place.gap(k) ? k + 1 : k;
        }
        if (k == buffer.selAnchor) anchorY = place.y;
        // A selection end at buffer.length is not visited and keeps kBelowTextPixels, so the
        // rectangle then reaches below the text.
        if (k == buffer.selEnd) endY = place.y;
        place.advance(k);
    }
    const int first = std::min(anchorY, endY);
    const int second = std::max(anchorY, endY);
    surface.caretLineRect = {0, first - offset, scaled(context.layout.viewWidth, scale),
                             scaled(context.layout.lineBandHeight, scale) - offset + second};
    return result;
}

ClickResult click(const RenderContext& context, MessageBuffer& buffer, const LineStarts& starts,
                  EditSurface& surface, int x, int y, bool mainWindowHasFocus, int lastMessage) {
    if (!mainWindowHasFocus) return ClickResult::FocusToMainWindow;
    surface.pointerX = x;
    surface.pointerY = y;
    const double scale = context.zoom.scale;
    if (!(scaled(kTextLeft, scale) < x && x < scaled(boxViewWidth(context), scale)))
        return ClickResult::Outside;
    Ui& ui = context.reports.ui();
    const int before = buffer.caret;
    buffer.caret = hitTest(context, buffer, starts, surface);
    if (buffer.caret != before) ui.paletteStateChanged();
    statusRefresh(buffer, surface, lastMessage, ui);
    // A press during a drag moves the caret but keeps the anchor and the selection end.
    if (surface.dragging) return ClickResult::Placed;
    surface.dragging = true;
    // Has to come before the selection collapses below: one that was there needs the whole surface
    // repainted, not only the caret's surroundings.
    if (buffer.selAnchor == buffer.selEnd)
        ui.invalidate(surface.caretRect);
    else
        ui.invalidate({0, 0, surface.width, surface.height});
    buffer.selAnchor = buffer.selEnd = buffer.caret;
    return ClickResult::Placed;
}

void drag(const RenderContext& context, MessageBuffer& buffer, const LineStarts& starts,
          EditSurface& surface, int x, int y, unsigned keyState) {
    surface.pointerX = x;
    surface.pointerY = y;
    surface.keyState = keyState;
    // A release is noticed here, at the first move without a held button or key.
    if (!surface.dragging || keyState == 0) {
        surface.dragging = false;
        return;
    }
    buffer.selEnd = buffer.caret = hitTest(context, buffer, starts, surface);
    if (buffer.selEnd != buffer.selAnchor) context.reports.ui().invalidate(surface.caretLineRect);
}

void scrollBy(EditSurface& surface, int lines) { surface.scrollPosition += lines; }

int scrollCommand(EditSurface& surface, ScrollCommand command, int thumbPosition) {
    int delta = 0;
    switch (command) {
        case ScrollCommand::LineUp:
            delta = -kArrowScrollLines;
            break;
        case ScrollCommand::LineDown:
            delta = kArrowScrollLines;
            break;
        case ScrollCommand::PageUp:
            delta = -kPageScrollLines;
            break;
        case ScrollCommand::PageDown:
            delta = kPageScrollLines;
            break;
        case ScrollCommand::ThumbTrack:
            delta = thumbPosition - surface.scrollPosition;
            break;
        case ScrollCommand::Top:
            delta = -surface.scrollPosition;
            break;
        case ScrollCommand::Bottom:
            delta = surface.lineCount - surface.scrollPosition - 1;
            break;
        case ScrollCommand::Other:
            break;
    }
    // The top line can be at most the last painted one: with 10 lines and position 7, a page down
    // of 6 becomes 2. The lower limit comes second so that it wins when lineCount is 0.
    delta = std::min(delta, surface.lineCount - surface.scrollPosition - 1);
    delta = std::max(delta, -surface.scrollPosition);
    if (delta != 0) scrollBy(surface, delta);
    return delta;
}

void statusRefresh(const MessageBuffer& buffer, EditSurface& surface, int lastMessage, Ui& ui) {
    const int line = breakCountBefore(buffer, buffer.caret);
    if (line == surface.statusLine && lastMessage == surface.statusLastMessage &&
        buffer.currentMessage == surface.statusMessage)
        return;
    surface.statusLine = line;
    surface.statusLastMessage = lastMessage;
    surface.statusMessage = buffer.currentMessage;
    ui.statusChanged();
}

}  // namespace signcast
