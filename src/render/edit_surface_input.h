#pragma once

// What the pointer and the scroll bar do to the edit surface: the hit test through the painters'
// own placement, the click that places the caret, the drag that selects, scrolling, and the
// status line's refresh after the caret moved.

#include "render/edit_surface.h"
#include "texts/ui.h"

namespace signcast {

// The text position under the last pointer position (0..length); sets the caret-line rectangle
// to the selection's lines. The palettes show the mode and speed of the result.
int hitTest(const RenderContext& context, const MessageBuffer& buffer, const LineStarts& starts,
            EditSurface& surface);

enum class ClickResult {
    FocusToMainWindow,  // the keyboard belongs to the main window: give it the focus, nothing else
    Outside,            // left of the text or right of the boxes
    Placed,             // the caret moved to the pointer and a selection starts there
};

// A button press at (x, y). `lastMessage` is the number of the message set's last message.
ClickResult click(const RenderContext& context, MessageBuffer& buffer, const LineStarts& starts,
                  EditSurface& surface, int x, int y, bool mainWindowHasFocus, int lastMessage);

// A pointer move: with the drag flag and any button or key held, the selection follows.
void drag(const RenderContext& context, MessageBuffer& buffer, const LineStarts& starts,
          EditSurface& surface, int x, int y, unsigned keyState);

enum class ScrollCommand { LineUp, LineDown, PageUp, PageDown, ThumbTrack, Top, Bottom, Other };

// Scrolls by `lines`; the window moves its content by -lines x the line pitch.
void scrollBy(EditSurface& surface, int lines);
// A scroll-bar command, kept within the painted lines. Returns the lines scrolled.
int scrollCommand(EditSurface& surface, ScrollCommand command, int thumbPosition);

// After the caret moved: asks the Ui to redraw the status when the caret's line, the last
// message or the current message changed.
void statusRefresh(const MessageBuffer& buffer, EditSurface& surface, int lastMessage, Ui& ui);

}  // namespace signcast
