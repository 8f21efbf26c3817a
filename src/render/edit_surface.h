#pragma once

// The edit surface as a model: its state, where each character of the message goes, and the
// message painted as sign boxes of LED dots with the caret's rectangles. What the pointer and the
// scroll bar do to it is in edit_surface_input.h. The window only forwards its events there and
// shows what was painted.

#include "render/canvas.h"
#include "render/line_wrap.h"
#include "render/render_context.h"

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

// Where each character goes: the line starts, the vertical steps between lines and the sign
// boxes they open. One placement serves the painters and the hit test, so a click lands where
// the dots are. Positions are entered in order from 0, each then advanced past.
class CharacterPlacement {
public:
    CharacterPlacement(const RenderContext& context, const MessageBuffer& buffer,
                       const LineStarts& starts, int startY);

    // What the line break at a position did, for the painter.
    struct Break {
        bool isBreak = false;
        int openedBox = -1;       // general layout: the sign box it opened
        bool rotateJoin = false;  // the page it ends and the next one both rotate
        int endX = 0;             // where the finished line ended
        int lineBefore = 0;       // the line number before the break
    };

    // Places a position; a line break moves to the next line first.
    Break enter(int position);
    // Pixels after the character at a position.
    int gap(int position) const;
    // Columns of the character at a position.
    int width(int position) const;
    void advance(int position);

    int x;
    int y;
    int line = 1;
    int box = 0;

private:
    void stepGeneral(int position, Break& info);

    const RenderContext& context_;
    const MessageBuffer& buffer_;
    const LineStarts& starts_;
    double scale_;
    int lines_;  // lines the sign shows below the header
    bool eightLine_;
    int previousMode_;
    int unitSum_ = 0;
};

// Erases the surface and paints the sign boxes, the header band, the text, the animation
// pictures and the rotate arrows; places the caret and sets both rectangles. Asks for a second
// paint (through the Ui) when the number of lines changed.
void paintEditSurface(const RenderContext& context, const MessageBuffer& buffer,
                      const LineStarts& starts, EditSurface& surface, Canvas& canvas);

}  // namespace signcast
