#pragma once

// The edit surface as a model: the message painted as sign boxes of LED dots, the caret and its
// rectangles, the hit test, mouse selection and scrolling. The window only forwards its events
// here and shows what was painted.

#include "render/canvas.h"
#include "render/line_wrap.h"
#include "render/render_context.h"
#include "texts/ui.h"

namespace signcast {

// The surface's client size in pixels until the window first sizes it.
inline constexpr int kSurfaceWidth = 517;
inline constexpr int kSurfaceHeight = 220;

// What the editor shows beside the sign's own dots: time, date and animation objects underlined
// (or framed) and each page's mode and speed in a margin right of the sign boxes at the page's
// first line, in colours no sign shows. Files rendered for the sign leave them out.
enum class Marks { Hidden, Shown };
inline constexpr int kPageMarginPixels = 96;
inline constexpr Colour kObjectMarkColour = 0x3399FF;
inline constexpr Colour kPageMarkColour = 0x1A4F8A;

struct EditSurface {
    int width = kSurfaceWidth;
    int height = kSurfaceHeight;
    int scrollPosition = 0;  // in lines
    int lineCount = 1;       // lines painted by the last paint
    int pointerX = 0;
    int pointerY = 0;
    unsigned keyState = 0;  // buttons and modifiers held at the last pointer move
    bool dragging = false;
    int caretX = 0;  // document pixels, written by the painters
    int caretY = 0;
    int systemCaretX = 0;  // where the window shows its caret
    int systemCaretY = 0;
    // What the editing commands invalidate: the caret's neighbourhood and the caret's line.
    // Both start as the whole main window.
    Rect caretRect;
    Rect caretLineRect;
    // What the status line last showed; 99 until the first refresh.
    int statusLine = 99;
    int statusLastMessage = 99;
    int statusMessage = 99;
    Marks marks = Marks::Hidden;
};

// The sign boxes' width in layout units: narrower at 75 %.
int boxViewWidth(const RenderContext& context);
int boxViewWidth(const Layout& layout, const Zoom& zoom);
// Pixels the text has scrolled by.
int scrollOffset(const RenderContext& context, const EditSurface& surface);
// Height of the caret in layout units for a font slot.
int caretHeightUnits(int slot);
// The surface size in a main window whose client area is clientWidth x clientHeight; with the
// marks shown it takes the page margin as well.
Size surfaceSize(const RenderContext& context, int clientWidth, int clientHeight,
                 Marks marks = Marks::Hidden);
// The narrowest main-window client width in which the editor's surface shows the whole sign with
// its page margin.
int clientWidthShowingSign(const Layout& layout, const Zoom& zoom);

// Erases the surface and paints the sign boxes, the header band, the text, the animation
// pictures and the rotate arrows; places the caret and sets both rectangles. Asks for a second
// paint (through the Ui) when the number of lines changed.
void paintEditSurface(const RenderContext& context, const MessageBuffer& buffer,
                      const LineStarts& starts, EditSurface& surface, Canvas& canvas);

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

// The bitmap resource of an animation picture, or 0 when the profile loads none for it.
int animationPicture(const Settings& settings, int codeLetter, bool highlighted);

}  // namespace signcast
