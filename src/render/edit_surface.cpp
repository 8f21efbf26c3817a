#include "render/edit_surface.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace signcast {
namespace {

constexpr Colour kBackground = 0xC0C0C0;
constexpr Colour kBlack = 0x000000;
constexpr Colour kSeparator = 0x444444;
constexpr Colour kHeaderBand = 0x777777;
constexpr int kSignBoxUnits = 12;  // line height units a sign box holds
constexpr int kLargeArrow = 195;
constexpr int kSmallArrow = 196;
constexpr int kLabelRowPixels = 12;  // a row of labels: their letters are 10 pixels high

constexpr std::array<int, kFontSlots> kUnitsTwoLines{6, 6, 12, 12, 12, 6, 12, 12, 12, 12};
constexpr std::array<int, kFontSlots> kUnitsOtherwise{3, 4, 6, 3, 12, 4, 12, 12, 12, 12};
constexpr std::array<int, kFontSlots> kLinePixelHeight{44, 44,  64,  150, 150,
                                                       44, 150, 150, 150, 150};
constexpr std::array<int, kFontSlots> kCaretHeight{52, 52, 64, 90, 140, 52, 90, 140, 90, 90};

// How much of a sign box a line in this slot takes, for `lines` lines on the sign.
int lineUnits(int slot, int lines) {
    if (!isFontSlot(slot)) return 3;
    return (lines == 2 ? kUnitsTwoLines : kUnitsOtherwise)[static_cast<std::size_t>(slot)];
}

int linePixelHeight(int slot, int lines) {
    if (!isFontSlot(slot)) return 33;
    if (slot == kSlot5 && lines >= 3) return 33;
    return kLinePixelHeight[static_cast<std::size_t>(slot)];
}

// Where each character goes: the line starts, the vertical steps between lines and the sign
// boxes they open. One placement serves the painters and the hit test, so a click lands where
// the dots are.
class Placement {
    const RenderContext& c_;
    const MessageBuffer& b_;
    const LineStarts& starts_;
    double s_;
    int lines_;  // lines the sign shows below the header
    bool eightLine_;
    int previousMode_;
    int unitSum_ = 0;

public:
    Placement(const RenderContext& context, const MessageBuffer& b, const LineStarts& starts,
              int startY)
        : c_(context),
          b_(b),
          starts_(starts),
          s_(context.zoom.scale),
          lines_(context.settings.linesPerPage - b.headerLines),
          eightLine_(context.settings.eightLineSign()),
          previousMode_(b.modeAt(1)),
          x(scaled(starts.at(0), s_)),
          y(startY) {}

    // What the line break at a position did, for the painter.
    struct Break {
        bool isBreak = false;
        int openedBox = -1;       // general layout: the sign box it opened
        bool rotateJoin = false;  // the page it ends and the next one both rotate
        int endX = 0;             // where the finished line ended
        int lineBefore = 0;       // the line number before the break
    };

    // Places position k; a line break moves to the next line first.
    Break enter(int k) {
        Break info;
        if (!isLineBreak(b_.storedCharAt(k))) return info;
        info.isBreak = true;
        info.endX = x;
        info.lineBefore = line;
        if (eightLine_)
            y += scaled(c_.layout.linePitch, s_);
        else
            stepGeneral(k, info);
        x = scaled(starts_.at(line), s_);
        ++line;
        return info;
    }

    int gap(int k) const {
        if (glyphIndex(b_.storedCharAt(k)) == kEmptyGlyph) return 1;
        return gapColumns(b_.aspectAt(k)) * c_.zoom.pitch;
    }

    int width(int k) const {
        return c_.fonts.widths.width(b_.slotAt(k), glyphIndex(b_.storedCharAt(k)), b_.aspectAt(k));
    }

    void advance(int k) { x += width(k) * c_.zoom.pitch + gap(k); }

    int x;
    int y;
    int line = 1;
    int box = 0;

private:
    void stepGeneral(int k, Break& info) {
        // The tallest font of the finished line (the rightmost, on a tie) decides its height.
        int before = lineUnits(0, lines_);
        int keySlot = 0;
        if (k > 0) {
            keySlot = b_.slotAt(k - 1);
            before = lineUnits(keySlot, lines_);
            for (int j = k - 2; j >= 0 && !isLineBreak(b_.storedCharAt(j)); --j) {
                if (lineUnits(b_.slotAt(j), lines_) <= before) continue;
                keySlot = b_.slotAt(j);
                before = lineUnits(keySlot, lines_);
            }
        }
        int after = lineUnits(b_.slotAt(k + 1), lines_);
        for (int j = k + 2;
             j < kPositions && b_.storedCharAt(j) != 0 && !isLineBreak(b_.storedCharAt(j)); ++j)
            after = std::max(after, lineUnits(b_.slotAt(j), lines_));

        unitSum_ += before;
        if (unitSum_ >= kSignBoxUnits || after + unitSum_ > kSignBoxUnits ||
            (lines_ == 1 && !b_.headerMode))
            info.openedBox = ++box;
        const int nextMode = b_.modeAt(k + 1);
        info.rotateJoin = isRotate(previousMode_) && isRotate(nextMode);
        previousMode_ = nextMode;

        const Layout& layout = c_.layout;
        if (unitSum_ < kSignBoxUnits && after + unitSum_ <= kSignBoxUnits && lines_ > 1) {
            y += scaled(linePixelHeight(keySlot, lines_), s_);
            return;
        }
        unitSum_ = 0;
        if (lines_ == 1) {
            y += scaled(layout.linePitch, s_);
        } else if (c_.zoom.level == 1 && c_.settings.linesPerPage == 3) {
            const int t = scaled(layout.lineBandHeight * box + 8, s_);
            y = t - t / 220;
        } else {
            y = scaled(layout.lineBandHeight * box + 8, s_);
        }
    }
};

// The sign's arrow between rotating pages: its height follows the current font and the line.
struct ArrowShape {
    double f = 1.0;
    int z = 1;
};

ArrowShape arrowShape(int slot, int linesPerPage) {
    switch (slot) {
        case 0:
            if (linesPerPage == 3) return {0.67, 4};
            if (linesPerPage == 2) return {0.72, 2};
            if (linesPerPage == 1) return {0.81, 1};
            break;
        case 1:
        case 5:
            if (linesPerPage == 3) return {0.95, 3};
            if (linesPerPage == 2) return {0.85, 2};
            if (linesPerPage == 1) return {0.81, 1};
            break;
        case 2:
            if (linesPerPage == 3) return {1.02, 2};
            break;
        case 3:
        case 6:
        case 8:
        case 9:
            if (linesPerPage == 3) return {1.02, 2};
            if (linesPerPage == 2) return {0.92, 2};
            break;
        case 4:
        case 7:
            if (linesPerPage == 3) return {0.935, 1};
            break;
        default:
            break;
    }
    return {};
}

class Painter {
public:
    Painter(const RenderContext& context, const MessageBuffer& b, EditSurface& surface,
            Canvas& canvas)
        : c_(context),
          b_(b),
          surface_(surface),
          canvas_(canvas),
          s_(context.zoom.scale),
          offset_(scrollOffset(context, surface)),
          led_{context.settings.protocol, context.zoom, 0} {}

    // Sign box n of the general layout.
    void signBox(int n) {
        const Layout& layout = c_.layout;
        const int band = n * scaled(layout.pageBandHeight, s_);
        canvas_.fillRect(
            {scaled(8, s_), band + scaled(9, s_) - 1 - offset_, scaled(boxViewWidth(c_), s_),
             band + scaled(layout.lineBandHeight + 5, s_) - offset_},
            kBlack);
    }

    // The boxes every paint of the eight-line layout starts with.
    void firstLineBoxes() {
        const int boxes = b_.headerMode ? 2 : 8 - b_.headerLines;
        const int q = scaled(50, s_);
        const int left = scaled(8, s_);
        const int right = scaled(boxViewWidth(c_), s_);
        for (int i = 0; i < boxes; ++i) {
            if (i > 0)
                canvas_.fillRect({left, i * q - offset_, right, i * q + 5 - offset_}, kSeparator);
            canvas_.fillRect({left, scaled(5, s_) + i * q - offset_, right, (i + 1) * q - offset_},
                             kBlack);
        }
    }

    void headerBand() {
        const int right = boxViewWidth(c_);
        canvas_.fillRect({scaled(8, s_), scaled(180, s_) - offset_, scaled(right, s_),
                          scaled(220, s_) - offset_},
                         kHeaderBand);
        canvas_.drawText(scaled(right / 2 - 30, s_), scaled(185, s_) - offset_, "HEADER", kBlack);
    }

    void paintText(const LineStarts& starts) {
        const bool eightLine = c_.settings.eightLineSign();
        const int groupSize = 8 - b_.headerLines;
        bool groupsFailed = false;
        Placement place(c_, b_, starts, scaled(c_.layout.firstLineTop, s_));
        surface_.caretX = place.x;
        surface_.caretY = place.y;
        if (surface_.marks == Marks::Shown) pageMark(0, 0, place.y - offset_);
        const int low = std::min(b_.selAnchor, b_.selEnd);
        const int high = std::max(b_.selAnchor, b_.selEnd);
        for (int k = 0; k < kPositions - 1 && b_.storedCharAt(k) != 0; ++k) {
            const Placement::Break info = place.enter(k);
            if (info.isBreak && eightLine && !groupsFailed) {
                if (groupSize <= 0) {
                    // Eight header lines leave no line for the text.
                    c_.reports.maintenanceValue("Zero Divide", 1);
                    groupsFailed = true;
                } else if (info.lineBefore % groupSize == 0) {
                    const int m = info.lineBefore / groupSize * groupSize;
                    const int v = c_.zoom.level == 1 ? 37 * m : scaled(50 * m, s_);
                    groupOfBoxes(groupSize, v);
                }
            }
            if (info.openedBox >= 0) signBox(info.openedBox);
            if (info.rotateJoin) arrow(info.endX, info.lineBefore, -12, -9);

            const int windowY = place.y - offset_;
            const bool visible = eightLine ? 0 < windowY && windowY < surface_.height
                                           : -40 < windowY && windowY < surface_.height;
            const bool selected = k >= low && k < high;
            if (visible) drawPosition(k, place.x, windowY, selected, eightLine);
            if (visible && surface_.marks == Marks::Shown) {
                if (info.isBreak) pageMark(k + 1, place.line - 1, windowY);
                objectMark(k, place, windowY, eightLine);
            }
            if (!eightLine && k > 0 && isLineBreak(b_.storedCharAt(k - 1)) &&
                isRotate(b_.modeAt(k)))
                arrow(place.x, place.line, -6, -4);

            place.advance(k);
            advanceCycle(k);
            if (b_.caret == k + 1) {
                surface_.caretX = place.x;
                surface_.caretY = place.y;
            }
        }
        surface_.lineCount = place.line;
    }

private:
    void groupOfBoxes(int count, int v) {
        const int q = scaled(50, s_);
        const int left = scaled(8, s_);
        const int right = scaled(boxViewWidth(c_), s_);
        for (int j = 0; j < count; ++j) {
            const int top = j * q + v - offset_;
            if (j > 0) canvas_.fillRect({left, top, right, top + scaled(5, s_)}, kSeparator);
            canvas_.fillRect({left, top + scaled(5, s_), right, top + scaled(50, s_)}, kBlack);
        }
    }

    void drawPosition(int k, int x, int y, bool selected, bool eightLine) {
        const auto i = static_cast<std::size_t>(k);
        const std::uint8_t code = b_.text.chars[i];
        if (code == kAnimationPlaceholder && !eightLine) {
            const int picture = animationPicture(c_.settings, b_.text.objectCodes[i], selected);
            if (picture != 0)
                drawPictureAtSignWidth(canvas_, picture, scaled(8, s_), y,
                                       c_.zoom.level == 1 ? 0.67 : s_, c_.settings.xres);
            return;
        }
        LedCharacter c;
        c.code = code;
        c.slot = b_.text.fontSlots[i];
        c.aspect = b_.text.aspects[i];
        c.selected = selected;
        if (b_.isRgb()) {
            c.colourCode = kColourValueDecides;
            c.colourValue = b_.text.rgbColours[i] & 0xFFFFFFu;
        } else {
            c.colourCode = b_.text.colours[i] & 0x7F;
        }
        drawCharacter(canvas_, c_.fonts, led_, c, x, y);
    }

    // Time, date and animation objects are underlined in the gap below their dots; an animation
    // shown as its picture is framed.
    void objectMark(int k, const Placement& place, int y, bool eightLine) {
        const ObjectMark mark = b_.storedMarkAt(k);
        if (mark != ObjectMark::Time && mark != ObjectMark::Date && mark != ObjectMark::Animation)
            return;
        const auto i = static_cast<std::size_t>(k);
        if (b_.text.chars[i] == kAnimationPlaceholder && !eightLine) {
            const int picture = animationPicture(c_.settings, b_.text.objectCodes[i], false);
            if (picture == 0) return;
            const double factor = c_.zoom.level == 1 ? 0.67 : s_;
            const Rect r{scaled(8, s_), y, scaled(8, s_) + scaled(c_.settings.xres * 6, factor),
                         y + scaled(canvas_.bitmapSize(picture).height, factor)};
            for (const Rect& edge : {Rect{r.left, r.top, r.right, r.top + 1},
                                     Rect{r.left, r.bottom - 1, r.right, r.bottom},
                                     Rect{r.left, r.top, r.left + 1, r.bottom},
                                     Rect{r.right - 1, r.top, r.right, r.bottom}})
                canvas_.fillRect(edge, kObjectMarkColour);
            return;
        }
        const int top = characterBottom(led_, b_.slotAt(k), y);
        const int gap = std::max(1, c_.zoom.pitch - c_.zoom.dotSize);
        canvas_.fillRect(
            {place.x, top, place.x + place.width(k) * c_.zoom.pitch + place.gap(k), top + gap},
            kObjectMarkColour);
    }

    // The mode and speed of a page, right of the boxes at its first line, which starts at
    // position `first`.
    void pageMark(int first, int line, int y) {
        if (b_.headerMode || line % std::max(c_.settings.pageSize(), 1) != 0) return;
        if (y <= -2 * kLabelRowPixels || y >= surface_.height) return;
        const int x = scaled(boxViewWidth(c_), s_) + 6;
        const std::string_view mode = modeName(b_.modeAt(first), c_.settings.colourModel());
        const int speed = speedAt(b_, first);
        canvas_.drawText(x, y, mode, kPageMarkColour);
        if (speed >= 0 && speed < kSpeedCodes)
            canvas_.drawText(x, y + kLabelRowPixels,
                             c_.settings.speedTexts[static_cast<std::size_t>(speed)],
                             kPageMarkColour);
    }

    void advanceCycle(int k) {
        int& index = led_.colourCycleIndex;
        ++index;
        if (b_.isRgb()) {
            // Colour mixing skips the gaps between words.
            const std::uint8_t next = b_.storedCharAt(k + 1);
            if (isLineBreak(next) || next == ' ' || next == kAnimationPlaceholder) --index;
            if (index >= kRgbCycleSteps) index = 0;
        } else if (index >= kPaletteCycleSteps) {
            index = 0;
        }
    }

    void arrow(int x, int line, int largeShift, int smallShift) {
        const bool small = c_.zoom.level == 0;
        // Above 100 % the arrow grows with the dots.
        const double factor = std::max(1.0, s_);
        drawBitmapScaled(canvas_, small ? kSmallArrow : kLargeArrow,
                         x + scaled(small ? smallShift : largeShift, factor), arrowY(line), factor);
    }

    int arrowY(int line) {
        const int slot = b_.current.fontSlot;
        if (!isFontSlot(slot)) c_.reports.maintenanceValue("Error font", slot);
        const ArrowShape shape = arrowShape(slot, c_.settings.linesPerPage);
        const int h = caretHeightUnits(slot);
        return static_cast<int>(shape.f * h * line * s_ + ((line - 1) / shape.z) * 18 * s_ -
                                offset_ + 7 * s_ * s_ * s_);
    }

    const RenderContext& c_;
    const MessageBuffer& b_;
    EditSurface& surface_;
    Canvas& canvas_;
    double s_;
    int offset_;
    LedState led_;
};

}  // namespace

int boxViewWidth(const Layout& layout, const Zoom& zoom) {
    const int view = layout.viewWidth;
    return zoom.level == 1 ? view - view / 12 : view;
}

int boxViewWidth(const RenderContext& context) {
    return boxViewWidth(context.layout, context.zoom);
}

int scrollOffset(const RenderContext& context, const EditSurface& surface) {
    return surface.scrollPosition * scaled(context.layout.linePitch, context.zoom.scale);
}

int caretHeightUnits(int slot) {
    return isFontSlot(slot) ? kCaretHeight[static_cast<std::size_t>(slot)] : kCaretHeight[0];
}

namespace {

// The sign boxes with the left margin, in pixels.
int signPixels(const Layout& layout, const Zoom& zoom) {
    return scaled(boxViewWidth(layout, zoom), zoom.scale);
}

}  // namespace

Size surfaceSize(const RenderContext& context, int clientWidth, int clientHeight, Marks marks) {
    const int x =
        signPixels(context.layout, context.zoom) + (marks == Marks::Shown ? kPageMarginPixels : 0);
    return {clientWidth - 10 > x ? x + 24 : clientWidth - 10, clientHeight - 120};
}

int clientWidthShowingSign(const Layout& layout, const Zoom& zoom) {
    // The surface, 24 pixels wider than the boxes and the page margin, with the window's 4-pixel
    // margin either side.
    return signPixels(layout, zoom) + kPageMarginPixels + 24 + 2 * 4;
}

void paintEditSurface(const RenderContext& context, const MessageBuffer& buffer,
                      const LineStarts& starts, EditSurface& surface, Canvas& canvas) {
    const double s = context.zoom.scale;
    const int offset = scrollOffset(context, surface);
    const int linesBefore = surface.lineCount;
    canvas.fillRect({0, 0, surface.width, surface.height}, kBackground);

    Painter painter(context, buffer, surface, canvas);
    if (context.settings.eightLineSign())
        painter.firstLineBoxes();
    else
        painter.signBox(0);
    if (buffer.headerMode) painter.headerBand();
    painter.paintText(starts);

    surface.systemCaretX = surface.caretX - 3;
    surface.systemCaretY = surface.caretY - offset;
    const int top = surface.caretY - offset - 2;
    const int bottom =
        surface.caretY - offset +
        (context.settings.eightLineSign() ? scaled(55, s)
                                          : scaled(context.layout.lineBandHeight, s));
    surface.caretRect = {surface.caretX - 8, top, surface.caretX + 8, bottom};
    const int lineRight = scaled(context.layout.viewWidth + 10, s);
    surface.caretLineRect = {0, top, lineRight, bottom};

    // The scroll range follows the number of lines; the shell repaints once more with it.
    if (surface.lineCount != linesBefore)
        context.reports.ui().invalidate({0, 0, surface.width, surface.height});
}

int hitTest(const RenderContext& context, const MessageBuffer& b, const LineStarts& starts,
            EditSurface& surface) {
    const double s = context.zoom.scale;
    const int p = context.zoom.pitch;
    const int offset = scrollOffset(context, surface);
    Placement place(context, b, starts, scaled(context.layout.firstLineTop / 2, s));
    int best = 9999;
    int result = 0;
    int anchorY = 0;
    int endY = 2000;
    for (int k = 0; k < b.length && b.storedCharAt(k) != 0; ++k) {
        place.enter(k);
        const int rows = cellHeight(b.slotAt(k));
        const int dx = std::abs(place.x - surface.pointerX);
        const int dy = std::abs(place.y - offset + scaled(4 * rows, s) - surface.pointerY);
        if (dx + dy < best && dy < 4 * rows * s) {
            best = dx + dy;
            result = dx > place.width(k) * (p / 2) + place.gap(k) ? k + 1 : k;
        }
        if (k == b.selAnchor) anchorY = place.y;
        if (k == b.selEnd) endY = place.y;
        place.advance(k);
    }
    const int first = std::min(anchorY, endY);
    const int second = std::max(anchorY, endY);
    surface.caretLineRect = {0, first - offset, scaled(context.layout.viewWidth, s),
                             scaled(context.layout.lineBandHeight, s) - offset + second};
    return result;
}

ClickResult click(const RenderContext& context, MessageBuffer& buffer, const LineStarts& starts,
                  EditSurface& surface, int x, int y, bool mainWindowHasFocus, int lastMessage) {
    if (!mainWindowHasFocus) return ClickResult::FocusToMainWindow;
    surface.pointerX = x;
    surface.pointerY = y;
    const double s = context.zoom.scale;
    if (!(scaled(13, s) < x && x < scaled(boxViewWidth(context), s))) return ClickResult::Outside;
    Ui& ui = context.reports.ui();
    const int before = buffer.caret;
    buffer.caret = hitTest(context, buffer, starts, surface);
    if (buffer.caret != before) ui.paletteStateChanged();
    statusRefresh(buffer, surface, lastMessage, ui);
    if (surface.dragging) return ClickResult::Placed;
    surface.dragging = true;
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
            delta = -3;
            break;
        case ScrollCommand::LineDown:
            delta = 3;
            break;
        case ScrollCommand::PageUp:
            delta = -6;
            break;
        case ScrollCommand::PageDown:
            delta = 6;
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

int animationPicture(const Settings& settings, int codeLetter, bool highlighted) {
    static constexpr std::string_view kPaletteLetters = "9BUVWXYZSA7ECDT";
    static constexpr std::array<int, 15> kPaletteNumbers{1,  2,  3,  4,  5,  6, 7, 8,
                                                         -1, 10, 11, 12, 13, 0, 0};
    static constexpr std::array<int, 15> kRgbNumbers{1, 2, 3, 4,  10, 7,  6, 8,
                                                     9, 5, 0, 12, 0,  11, 13};
    const std::size_t letter = kPaletteLetters.find(static_cast<char>(codeLetter));
    int number = 0;
    if (codeLetter > 0 && codeLetter < 256 && letter != std::string_view::npos) {
        number = settings.isRgb() ? kRgbNumbers[letter] : kPaletteNumbers[letter];
        if (number < 0) number = settings.isModel364() ? 9 : 2;
    }

    struct Pair {
        int normal;
        int highlighted;
    };
    static constexpr std::array<Pair, 9> kOld{{{202, 203},
                                               {204, 205},
                                               {207, 208},
                                               {210, 211},
                                               {212, 213},
                                               {215, 216},
                                               {218, 219},
                                               {221, 222},
                                               {224, 225}}};
    static constexpr std::array<Pair, 11> kFull{{{202, 203},
                                                 {204, 205},
                                                 {206, 209},
                                                 {210, 211},
                                                 {212, 213},
                                                 {214, 217},
                                                 {218, 219},
                                                 {220, 223},
                                                 {224, 225},
                                                 {234, 241},
                                                 {237, 239}}};
    static constexpr std::array<int, 14> kRgb{293, 294, 295, 337, 292, 336, 305,
                                              297, 298, 299, 300, 303, 301, 302};
    const auto i = static_cast<std::size_t>(number);
    switch (settings.animationPaletteVariant) {
        case 'A':
            if (i < kOld.size()) return highlighted ? kOld[i].highlighted : kOld[i].normal;
            return 0;
        case 'F':
            if (i < kFull.size()) return highlighted ? kFull[i].highlighted : kFull[i].normal;
            return 0;
        case 'N':
            // These profiles load no highlighted pictures; a selected one shows as it is.
            return settings.isRgb() && i < kRgb.size() ? kRgb[i] : 0;
        default:
            return 0;
    }
}

}  // namespace signcast
