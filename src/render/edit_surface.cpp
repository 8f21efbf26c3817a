#include "render/edit_surface.h"

#include <algorithm>
#include <array>

#include "render/animations.h"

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

// Where the sign boxes stand, in layout units: from the surface's left edge, and a box of the
// general layout from its band's top to past its line band.
constexpr int kBoxLeft = 8;
constexpr int kBoxTop = 9;
constexpr int kBoxBelowLineBand = 5;

// The eight-line layout: a box a line, each below a separator, in groups of the lines a page
// holds; a header is edited in two.
constexpr int kEightLines = 8;
constexpr int kHeaderBoxes = 2;
constexpr int kEightLineBoxPitch = 50;
constexpr int kEightLineSeparator = 5;

// The header band below the boxes, and its label centred on it.
constexpr int kHeaderBandTop = 180;
constexpr int kHeaderBandBottom = 220;
constexpr int kHeaderLabelTop = 185;
constexpr int kHeaderLabelHalfWidth = 30;

// At 75 % the boxes of a three-line sign stand whole pixels apart, rounded down, while a line's
// top is scaled whole: taking a pixel back in every 220 keeps the lines in step with their boxes.
constexpr int kThreeLineDriftPixels = 220;

// At 75 % an animation's picture is drawn at two thirds.
constexpr double kPictureFactorAt75 = 0.67;

// A line of the general layout whose top is this far above the surface still shows its lower
// dots.
constexpr int kLineShownAbovePixels = 40;
// The page marks stand this far right of the boxes.
constexpr int kPageMarkGapPixels = 6;

// The caret's neighbourhood that the editing commands invalidate, in pixels, and its height on
// the eight-line layout in layout units; the caret's line reaches past the boxes.
constexpr int kCaretRectHalfWidth = 8;
constexpr int kCaretRectAbove = 2;
constexpr int kEightLineCaretRectUnits = 55;
constexpr int kCaretLinePastBoxes = 10;
// The window's caret stands this far left of the caret's position.
constexpr int kSystemCaretLeft = 3;

// The surface takes the main window's client area less its margins beside it and the bars below
// it, and is never wider than the boxes and a margin past them.
constexpr int kClientBesideSurface = 10;
constexpr int kClientBelowSurface = 120;
constexpr int kSurfacePastBoxes = 24;
constexpr int kWindowMargin = 4;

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

}  // namespace

CharacterPlacement::CharacterPlacement(const RenderContext& context, const MessageBuffer& buffer,
                                       const LineStarts& starts, int startY)
    : x(scaled(starts.at(0), context.zoom.scale)),
      y(startY),
      context_(context),
      buffer_(buffer),
      starts_(starts),
      scale_(context.zoom.scale),
      lines_(context.settings.linesPerPage - buffer.headerLines),
      eightLine_(context.settings.eightLineSign()),
      previousMode_(buffer.modeAt(1)) {}

CharacterPlacement::Break CharacterPlacement::enter(int position) {
    Break info;
    if (!isLineBreak(buffer_.storedCharAt(position))) return info;
    info.isBreak = true;
    info.endX = x;
    info.lineBefore = line;
    if (eightLine_)
        y += scaled(context_.layout.linePitch, scale_);
    else
        stepGeneral(position, info);
    x = scaled(starts_.at(line), scale_);
    ++line;
    return info;
}

int CharacterPlacement::gap(int position) const {
    if (glyphIndex(buffer_.storedCharAt(position)) == kEmptyGlyph) return 1;
    return gapColumns(buffer_.aspectAt(position)) * context_.zoom.pitch;
}

int CharacterPlacement::width(int position) const {
    return context_.fonts.widths.width(buffer_.slotAt(position),
                                       glyphIndex(buffer_.storedCharAt(position)),
                                       buffer_.aspectAt(position));
}

void CharacterPlacement::advance(int position) {
    x += width(position) * context_.zoom.pitch + gap(position);
}

void CharacterPlacement::stepGeneral(int position, Break& info) {
    const MessageBuffer& buffer = buffer_;
    // The tallest font of the finished line (the rightmost, on a tie) decides its height.
    int before = lineUnits(0, lines_);
    int keySlot = 0;
    if (position > 0) {
        keySlot = buffer.slotAt(position - 1);
        before = lineUnits(keySlot, lines_);
        for (int j = position - 2; j >= 0 && !isLineBreak(buffer.storedCharAt(j)); --j) {
            if (lineUnits(buffer.slotAt(j), lines_) <= before) continue;
            keySlot = buffer.slotAt(j);
            before = lineUnits(keySlot, lines_);
        }
    }
    int after = lineUnits(buffer.slotAt(position + 1), lines_);
    for (int j = position + 2;
         j < kPositions && buffer.storedCharAt(j) != 0 && !isLineBreak(buffer.storedCharAt(j)); ++j)
        after = std::max(after, lineUnits(buffer.slotAt(j), lines_));

    unitSum_ += before;
    if (unitSum_ >= kSignBoxUnits || after + unitSum_ > kSignBoxUnits ||
        (lines_ == 1 && !buffer.headerMode))
        info.openedBox = ++box;
    const int nextMode = buffer.modeAt(position + 1);
    info.rotateJoin = isRotate(previousMode_) && isRotate(nextMode);
    previousMode_ = nextMode;

    const Layout& layout = context_.layout;
    if (unitSum_ < kSignBoxUnits && after + unitSum_ <= kSignBoxUnits && lines_ > 1) {
        y += scaled(linePixelHeight(keySlot, lines_), scale_);
        return;
    }
    unitSum_ = 0;
    // A box's first line stands as far below its band's top as the first box's does.
    const int boxTop = scaled(layout.lineBandHeight * box + layout.firstLineTop, scale_);
    if (lines_ == 1)
        y += scaled(layout.linePitch, scale_);
    else if (context_.zoom.level == 1 && context_.settings.linesPerPage == 3)
        y = boxTop - boxTop / kThreeLineDriftPixels;
    else
        y = boxTop;
}

namespace {

// The sign's arrow between rotating pages: its height follows the current font and the line.
// Each line takes `perLine` of the caret's height, and each `linesPerGap` lines a gap more.
struct ArrowShape {
    double perLine = 1.0;
    int linesPerGap = 1;
};
constexpr int kArrowGapUnits = 18;
// Below the line's top, growing with the cube of the zoom.
constexpr int kArrowDropUnits = 7;

// Where an arrow stands left of the position it belongs to, large and small (at 50 %).
struct ArrowShift {
    int large;
    int small;
};
constexpr ArrowShift kArrowAfterLineEnd{-12, -9};
constexpr ArrowShift kArrowBeforeLineStart{-6, -4};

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
    Painter(const RenderContext& context, const MessageBuffer& buffer, EditSurface& surface,
            Canvas& canvas)
        : context_(context),
          buffer_(buffer),
          surface_(surface),
          canvas_(canvas),
          scale_(context.zoom.scale),
          offset_(scrollOffset(context, surface)),
          led_{context.settings.protocol, context.zoom, 0} {}

    // Sign box n of the general layout.
    void signBox(int n) {
        const Layout& layout = context_.layout;
        const int band = n * scaled(layout.pageBandHeight, scale_);
        canvas_.fillRect(
            {scaled(kBoxLeft, scale_), band + scaled(kBoxTop, scale_) - 1 - offset_,
             scaled(boxViewWidth(context_), scale_),
             band + scaled(layout.lineBandHeight + kBoxBelowLineBand, scale_) - offset_},
            kBlack);
    }

    // The boxes every paint of the eight-line layout starts with.
    void firstLineBoxes() {
        const int boxes = buffer_.headerMode ? kHeaderBoxes : kEightLines - buffer_.headerLines;
        const int q = scaled(kEightLineBoxPitch, scale_);
        const int left = scaled(kBoxLeft, scale_);
        const int right = scaled(boxViewWidth(context_), scale_);
        for (int i = 0; i < boxes; ++i) {
            if (i > 0)
                canvas_.fillRect(
                    {left, i * q - offset_, right, i * q + kEightLineSeparator - offset_},
                    kSeparator);
            canvas_.fillRect({left, scaled(kEightLineSeparator, scale_) + i * q - offset_, right,
                              (i + 1) * q - offset_},
                             kBlack);
        }
    }

    void headerBand() {
        const int right = boxViewWidth(context_);
        canvas_.fillRect({scaled(kBoxLeft, scale_), scaled(kHeaderBandTop, scale_) - offset_,
                          scaled(right, scale_), scaled(kHeaderBandBottom, scale_) - offset_},
                         kHeaderBand);
        canvas_.drawText(scaled(right / 2 - kHeaderLabelHalfWidth, scale_),
                         scaled(kHeaderLabelTop, scale_) - offset_, "HEADER", kBlack);
    }

    void paintText(const LineStarts& starts) {
        const bool eightLine = context_.settings.eightLineSign();
        const int groupSize = kEightLines - buffer_.headerLines;
        bool groupsFailed = false;
        CharacterPlacement place(context_, buffer_, starts,
                                 scaled(context_.layout.firstLineTop, scale_));
        surface_.caretX = place.x;
        surface_.caretY = place.y;
        if (surface_.marks == Marks::Shown) pageMark(0, 0, place.y - offset_);
        const int low = std::min(buffer_.selAnchor, buffer_.selEnd);
        const int high = std::max(buffer_.selAnchor, buffer_.selEnd);
        for (int k = 0; k < kPositions - 1 && buffer_.storedCharAt(k) != 0; ++k) {
            const CharacterPlacement::Break info = place.enter(k);
            if (info.isBreak && eightLine && !groupsFailed) {
                if (groupSize <= 0) {
                    // Eight header lines leave no line for the text.
                    context_.reports.maintenanceValue("Zero Divide", 1);
                    groupsFailed = true;
                } else if (info.lineBefore % groupSize == 0) {
                    groupOfBoxes(groupSize, info.lineBefore / groupSize * groupSize);
                }
            }
            if (info.openedBox >= 0) signBox(info.openedBox);
            if (info.rotateJoin) arrow(info.endX, info.lineBefore, kArrowAfterLineEnd);

            const int windowY = place.y - offset_;
            const bool visible =
                eightLine ? 0 < windowY && windowY < surface_.height
                          : -kLineShownAbovePixels < windowY && windowY < surface_.height;
            const bool selected = k >= low && k < high;
            if (visible) drawPosition(k, place.x, windowY, selected, eightLine);
            if (visible && surface_.marks == Marks::Shown) {
                if (info.isBreak) pageMark(k + 1, place.line - 1, windowY);
                objectMark(k, place, windowY, eightLine);
            }
            if (!eightLine && k > 0 && isLineBreak(buffer_.storedCharAt(k - 1)) &&
                isRotate(buffer_.modeAt(k)))
                arrow(place.x, place.line, kArrowBeforeLineStart);

            place.advance(k);
            advanceCycle(k);
            if (buffer_.caret == k + 1) {
                surface_.caretX = place.x;
                surface_.caretY = place.y;
            }
        }
        surface_.lineCount = place.line;
    }

private:
    // The boxes of the eight-line group that starts at line `firstLine`: a group starts where
    // its boxes' pitch, in whole pixels, puts it.
    void groupOfBoxes(int count, int firstLine) {
        const int q = scaled(kEightLineBoxPitch, scale_);
        const int left = scaled(kBoxLeft, scale_);
        const int right = scaled(boxViewWidth(context_), scale_);
        for (int j = 0; j < count; ++j) {
            const int top = (firstLine + j) * q - offset_;
            if (j > 0)
                canvas_.fillRect({left, top, right, top + scaled(kEightLineSeparator, scale_)},
                                 kSeparator);
            canvas_.fillRect({left, top + scaled(kEightLineSeparator, scale_), right,
                              top + scaled(kEightLineBoxPitch, scale_)},
                             kBlack);
        }
    }

    double pictureFactor() const { return context_.zoom.level == 1 ? kPictureFactorAt75 : scale_; }

    void drawPosition(int k, int x, int y, bool selected, bool eightLine) {
        const auto i = static_cast<std::size_t>(k);
        const std::uint8_t code = buffer_.text.chars[i];
        if (code == kAnimationPlaceholder && !eightLine) {
            const int picture =
                animationPicture(context_.settings, buffer_.text.objectCodes[i], selected);
            if (picture != 0)
                drawPictureAtSignWidth(canvas_, picture, scaled(kBoxLeft, scale_), y,
                                       pictureFactor(), context_.settings.xres);
            return;
        }
        LedCharacter c;
        c.code = code;
        c.slot = buffer_.text.fontSlots[i];
        c.aspect = buffer_.text.aspects[i];
        c.selected = selected;
        if (buffer_.isRgb()) {
            c.colourCode = kColourValueDecides;
            c.colourValue = buffer_.text.rgbColours[i] & 0xFFFFFFu;
        } else {
            c.colourCode = buffer_.text.colours[i] & 0x7F;
        }
        drawCharacter(canvas_, context_.fonts, led_, c, x, y);
    }

    // Time, date and animation objects are underlined in the gap below their dots; an animation
    // shown as its picture is framed.
    void objectMark(int k, const CharacterPlacement& place, int y, bool eightLine) {
        const ObjectMark mark = buffer_.storedMarkAt(k);
        if (mark != ObjectMark::Time && mark != ObjectMark::Date && mark != ObjectMark::Animation)
            return;
        const auto i = static_cast<std::size_t>(k);
        if (buffer_.text.chars[i] == kAnimationPlaceholder && !eightLine) {
            const int picture =
                animationPicture(context_.settings, buffer_.text.objectCodes[i], false);
            if (picture == 0) return;
            const double factor = pictureFactor();
            const int left = scaled(kBoxLeft, scale_);
            const Rect r{left, y, left + scaled(context_.settings.xres * 6, factor),
                         y + scaled(canvas_.bitmapSize(picture).height, factor)};
            for (const Rect& edge : {Rect{r.left, r.top, r.right, r.top + 1},
                                     Rect{r.left, r.bottom - 1, r.right, r.bottom},
                                     Rect{r.left, r.top, r.left + 1, r.bottom},
                                     Rect{r.right - 1, r.top, r.right, r.bottom}})
                canvas_.fillRect(edge, kObjectMarkColour);
            return;
        }
        const int top = characterBottom(led_, buffer_.slotAt(k), y);
        const int gap = std::max(1, context_.zoom.pitch - context_.zoom.dotSize);
        canvas_.fillRect({place.x, top,
                          place.x + place.width(k) * context_.zoom.pitch + place.gap(k), top + gap},
                         kObjectMarkColour);
    }

    // The mode and speed of a page, right of the boxes at its first line, which starts at
    // position `first`.
    void pageMark(int first, int line, int y) {
        if (buffer_.headerMode || line % std::max(context_.settings.pageSize(), 1) != 0) return;
        if (y <= -2 * kLabelRowPixels || y >= surface_.height) return;
        const int x = scaled(boxViewWidth(context_), scale_) + kPageMarkGapPixels;
        const std::string_view mode =
            modeName(buffer_.modeAt(first), context_.settings.colourModel());
        const int speed = speedAt(buffer_, first);
        canvas_.drawText(x, y, mode, kPageMarkColour);
        if (speed >= 0 && speed < kSpeedCodes)
            canvas_.drawText(x, y + kLabelRowPixels,
                             context_.settings.speedTexts[static_cast<std::size_t>(speed)],
                             kPageMarkColour);
    }

    void advanceCycle(int k) {
        int& index = led_.colourCycleIndex;
        ++index;
        if (buffer_.isRgb()) {
            // Colour mixing skips the gaps between words.
            const std::uint8_t next = buffer_.storedCharAt(k + 1);
            if (isLineBreak(next) || next == ' ' || next == kAnimationPlaceholder) --index;
            if (index >= kRgbCycleSteps) index = 0;
        } else if (index >= kPaletteCycleSteps) {
            index = 0;
        }
    }

    void arrow(int x, int line, ArrowShift shift) {
        const bool small = context_.zoom.level == 0;
        // Above 100 % the arrow grows with the dots.
        const double factor = std::max(1.0, scale_);
        drawBitmapScaled(canvas_, small ? kSmallArrow : kLargeArrow,
                         x + scaled(small ? shift.small : shift.large, factor), arrowY(line),
                         factor);
    }

    int arrowY(int line) {
        const int slot = buffer_.current.fontSlot;
        if (!isFontSlot(slot)) context_.reports.maintenanceValue("Error font", slot);
        const ArrowShape shape = arrowShape(slot, context_.settings.linesPerPage);
        const int h = caretHeightUnits(slot);
        const double s = scale_;
        return static_cast<int>(shape.perLine * h * line * s +
                                ((line - 1) / shape.linesPerGap) * kArrowGapUnits * s - offset_ +
                                kArrowDropUnits * s * s * s);
    }

    const RenderContext& context_;
    const MessageBuffer& buffer_;
    EditSurface& surface_;
    Canvas& canvas_;
    double scale_;
    int offset_;
    LedState led_;
};

// The sign boxes with the left margin, in pixels.
int signPixels(const Layout& layout, const Zoom& zoom) {
    return scaled(boxViewWidth(layout, zoom), zoom.scale);
}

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

Size surfaceSize(const RenderContext& context, int clientWidth, int clientHeight, Marks marks) {
    const int x =
        signPixels(context.layout, context.zoom) + (marks == Marks::Shown ? kPageMarginPixels : 0);
    const int room = clientWidth - kClientBesideSurface;
    return {room > x ? x + kSurfacePastBoxes : room, clientHeight - kClientBelowSurface};
}

int clientWidthShowingSign(const Layout& layout, const Zoom& zoom) {
    // The surface, wider than the boxes and the page margin, with the window's margin either
    // side.
    return signPixels(layout, zoom) + kPageMarginPixels + kSurfacePastBoxes + 2 * kWindowMargin;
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

    surface.systemCaretX = surface.caretX - kSystemCaretLeft;
    surface.systemCaretY = surface.caretY - offset;
    const int top = surface.caretY - offset - kCaretRectAbove;
    const int bottom =
        surface.caretY - offset +
        (context.settings.eightLineSign() ? scaled(kEightLineCaretRectUnits, s)
                                          : scaled(context.layout.lineBandHeight, s));
    surface.caretRect = {surface.caretX - kCaretRectHalfWidth, top,
                         surface.caretX + kCaretRectHalfWidth, bottom};
    const int lineRight = scaled(context.layout.viewWidth + kCaretLinePastBoxes, s);
    surface.caretLineRect = {0, top, lineRight, bottom};

    // The scroll range follows the number of lines; the shell repaints once more with it.
    if (surface.lineCount != linesBefore)
        context.reports.ui().invalidate({0, 0, surface.width, surface.height});
}

}  // namespace signcast
