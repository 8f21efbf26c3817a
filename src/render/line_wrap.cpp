#include "render/line_wrap.h"

#include <algorithm>

namespace signcast {
namespace {

std::uint8_t charAt(const MessageBuffer& b, int i) {
    return i >= 0 && i < kPositions ? b.text.chars[static_cast<std::size_t>(i)] : std::uint8_t{0};
}
std::uint8_t markAt(const MessageBuffer& b, int i) {
    return i >= 0 && i < kPositions ? b.text.objectMarks[static_cast<std::size_t>(i)]
                                    : std::uint8_t{0};
}
int slotAt(const MessageBuffer& b, int i) {
    return i >= 0 && i < kPositions ? b.text.fontSlots[static_cast<std::size_t>(i)] : 0;
}
int aspectAt(const MessageBuffer& b, int i) {
    return i >= 0 && i < kPositions ? b.text.aspects[static_cast<std::size_t>(i)] : 0;
}

constexpr auto kTimeMark = static_cast<std::uint8_t>(ObjectMark::Time);
constexpr auto kDateMark = static_cast<std::uint8_t>(ObjectMark::Date);
bool isTimeOrDate(std::uint8_t mark) { return mark == kTimeMark || mark == kDateMark; }

// Inserts one position holding `code` at x, keeping the caret and the selection on their
// characters. False when the text is already as long as it may be.
bool insertAt(MessageBuffer& b, int x, std::uint8_t code, std::uint8_t mark) {
    const int before = b.length;
    insertPositions(b, x, 1);
    if (b.length == before) return false;
    b.text.chars[static_cast<std::size_t>(x)] = code;
    b.text.objectMarks[static_cast<std::size_t>(x)] = mark;
    const bool anchorAt = b.selAnchor == x;
    if (b.caret > x) ++b.caret;
    if (b.selAnchor > x || anchorAt) ++b.selAnchor;
    if (b.selEnd > x || anchorAt) ++b.selEnd;
    return true;
}

void removeAt(MessageBuffer& b, int x) {
    deletePositions(b, x, 1);
    if (b.caret > x) --b.caret;
    if (b.selAnchor > x) --b.selAnchor;
    if (b.selEnd > x) --b.selEnd;
}

int glyphWidth(const RenderContext& context, int slot, int glyph, int aspect) {
    return context.fonts.widths.width(slot, glyph, aspect);
}

int positionUnits(const RenderContext& context, const MessageBuffer& b, int i) {
    return widthUnits(context.fonts, charAt(b, i), slotAt(b, i), aspectAt(b, i));
}

int lineStart(const RenderContext& context, const MessageBuffer& b, int end, int measured) {
    if (end >= 0 && end < kPositions && b.text.lineJustify[static_cast<std::size_t>(end)] != 0)
        return kLeftLineStart;
    const Layout& layout = context.layout;
    const int free = layout.leftMargin + layout.textWidth + 12 - measured;
    // The eight-line sign centres in steps of six columns.
    if (context.settings.protocol == 2)
        return kLeftLineStart + free / 72 * (context.zoom.level == 1 ? 32 : 36);
    return kLeftLineStart + free / 2;
}

// The width the line would need if the soft break at k went: the break, a space and the word
// that follows (objects count as part of it).
int wordAfter(const RenderContext& context, const MessageBuffer& b, int k) {
    int w = 6 * glyphWidth(context, slotAt(b, k + 1), kEmptyGlyph, aspectAt(b, k + 1)) + 1;
    if (charAt(b, k + 1) == 0) return w;
    w += 6 * glyphWidth(context, slotAt(b, k + 1), kSpaceGlyph, aspectAt(b, k)) + 1;
    int j = k + 1;
    for (; j < kPositions - 1; ++j) {
        const std::uint8_t c = charAt(b, j);
        const std::uint8_t m = markAt(b, j);
        const bool ordinary = c != ' ' && !isLineBreak(c) && m == 0;
        if (c == 0 || !(ordinary || isTimeOrDate(m))) break;
        if (c != kSoftBreak) w += positionUnits(context, b, j);
    }
    const int aspect = aspectAt(b, j);
    const int gap = aspect == kDoubleWide || aspect == kWideDoubleWide ? 12 : 6;
    return w + gap +
           6 * glyphWidth(context, slotAt(b, j), glyphIndex(charAt(b, j)), aspectAt(b, j + 1));
}

bool isObjectBoundary(const RenderContext& context, const MessageBuffer& b, int k) {
    if (k < 1) return false;
    const std::uint8_t m = markAt(b, k);
    const std::uint8_t before = markAt(b, k - 1);
    const std::uint8_t previous = charAt(b, k - 1);
    const std::string& time = context.samples.time;
    const std::string& date = context.samples.date;
    return (k > 1 && previous != kSoftBreak && previous != ' ' && previous != kHardBreak &&
            isTimeOrDate(m) && !isTimeOrDate(before)) ||
           (m == kTimeMark && before == kDateMark) || (m == kDateMark && before == kTimeMark) ||
           (m == kTimeMark && before == kTimeMark && !time.empty() &&
            previous == static_cast<std::uint8_t>(time.back())) ||
           (m == kDateMark && before == kDateMark && !date.empty() &&
            previous == static_cast<std::uint8_t>(date.back()));
}

// Time and date objects are typed as placeholder letters (t...T, d...D); they take the first
// and last characters of the samples here, set apart from the text around them by a space.
void expandPlaceholders(const Samples& samples, MessageBuffer& b) {
    for (int i = 0; i < b.length; ++i) {
        const std::uint8_t m = markAt(b, i);
        if (!isTimeOrDate(m)) continue;
        const std::string& sample = m == kDateMark ? samples.date : samples.time;
        if (sample.empty()) continue;
        const std::uint8_t c = charAt(b, i);
        auto& chars = b.text.chars;
        if (c == (m == kDateMark ? 'd' : 't')) {
            chars[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(sample.front());
            if (i > 0 && charAt(b, i - 1) != ' ') insertAt(b, i, ' ', 0);
        } else if (c == (m == kDateMark ? 'D' : 'T')) {
            chars[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(sample.back());
            if (charAt(b, i + 1) != ' ') insertAt(b, i + 1, ' ', 0);
        }
    }
}

// A header keeps the lines the sign gives it: everything from the line break at k on goes, as a
// selection delete would take it. Refused, like that delete, when it would cut into an object.
bool cutHeader(const RenderContext& context, MessageBuffer& b, int k) {
    if (insideObject(b, context.samples, k) || insideObject(b, context.samples, b.length))
        return false;
    deletePositions(b, k, b.length - k);
    b.caret = b.selAnchor = b.selEnd = k;
    return true;
}

}  // namespace

bool twoLineAnimationLayout(const Settings& settings, const MessageBuffer& buffer) {
    const int slot = buffer.current.fontSlot;
    return settings.linesPerPage == 2 && (slot == 0 || slot == 1 || slot == 5);
}

void animationPageFixups(MessageBuffer& b) {
    constexpr auto kAnimation = static_cast<std::uint8_t>(ObjectMark::Animation);
    // An animation on the second line of a page moves to the next page.
    int line = 0;
    for (int i = 0; i < b.length; ++i) {
        if (markAt(b, i) == kAnimation && line % 2 == 1)
            insertAt(b, i, kHardBreak, static_cast<std::uint8_t>(ObjectMark::BreakBeforeAnimation));
        if (isLineBreak(charAt(b, i))) ++line;
    }
    // A page that holds only two hard breaks goes.
    int count = 0;
    for (int j = 0; j < b.length; ++j) {
        if (!isLineBreak(charAt(b, j)) || ++count < 2) continue;
        count = 0;
        if (j >= 2 && charAt(b, j - 1) == kHardBreak && charAt(b, j - 2) == kHardBreak) {
            removeAt(b, j);
            removeAt(b, j - 1);
            j -= 2;
        }
    }
    // The page of an animation ends right after its empty second line.
    for (int i = 2; i < b.length; ++i)
        if (markAt(b, i - 2) == kAnimation && charAt(b, i) != kHardBreak)
            insertAt(b, i, kHardBreak, static_cast<std::uint8_t>(ObjectMark::BreakAfterAnimation));
}

void wrapLines(const RenderContext& context, MessageBuffer& b, LineStarts& starts) {
    if (twoLineAnimationLayout(context.settings, b)) animationPageFixups(b);
    expandPlaceholders(context.samples, b);

    const int limit = context.lineLimit();
    int k = 0;
    int a = 12;  // the line's width so far, in layout units
    int line = 0;
    int lastSpace = 0;  // 0: no space on this line yet
    int boundary = 0;   // where an object starts, 0 when none
    // A damaged object mark inside a word makes the word after a soft break measure shorter
    // than the line it fills, so the pass could remove the break it has just put back, for
    // ever. Every restart follows an insertion that a sound text keeps; past as many restarts as
    // a line table has lines, soft breaks stay where they are.
    int restarts = 0;
    auto restart = [&] { k = 0, a = 12, line = 0, lastSpace = 0, boundary = 0, ++restarts; };
    // One box a pass: a text full of codes must not bury the user in boxes.
    bool codeReported = false;

    while (k < kPositions - 1 && charAt(b, k) != 0) {
        if (isObjectBoundary(context, b, k)) boundary = k;

        if (charAt(b, k) == kSoftBreak && restarts <= kLineStartEntries &&
            a + positionUnits(context, b, k + 1) <= limit &&
            (a + wordAfter(context, b, k) <= limit || (lastSpace == 0 && k == 0))) {
            removeAt(b, k);
            if (charAt(b, k) == 0) break;
        }

        const std::uint8_t c = charAt(b, k);
        if (isStrayControlByte(c) && c != 0 && !codeReported) {
            context.reports.maintenanceValue("Internal message", c - 32);
            codeReported = true;
        }
        const int slot = slotAt(b, k);
        const int aspect = aspectAt(b, k);
        const std::uint8_t next = charAt(b, k + 1);
        // Whether the character fits is judged with its glyph as wide as the aspect of the one
        // after it makes it, but with the gap of its own aspect.
        const int fitAspect = next == 0 || isLineBreak(next) ? aspect : aspectAt(b, k + 1);
        const int own = widthUnits(context.fonts, c, slot, aspect);
        const int fit =
            gapUnits(c, aspect) + 6 * glyphWidth(context, slot, glyphIndex(c), fitAspect);

        if (isLineBreak(c)) {
            const bool headerFull = line >= context.settings.numberOfLines - 2 || line >= 1;
            if (b.headerMode && headerFull && cutHeader(context, b, k)) break;
            starts.set(line, lineStart(context, b, k, a));
            ++line;
            a = 12 + own;
            lastSpace = 0;
            ++k;
            continue;
        }
        if (a + fit <= limit) {
            a += own;
            if (c == ' ' && markAt(b, k) == 0) lastSpace = k;
            ++k;
            continue;
        }

        const bool atSpace = (charAt(b, k - 1) == ' ' || c == ' ') && markAt(b, k) == 0;
        if (atSpace || lastSpace == 0) {
            if (boundary > 0) {
                if (insertAt(b, boundary, kSoftBreak, 0)) {
                    restart();
                    continue;
                }
            } else if (insertAt(b, k, kSoftBreak, 0)) {
                // A line broken inside a word is left-justified.
                starts.set(line, kLeftLineStart);
                ++line;
                boundary = 0;
                a = 12 + 1 + 6 * glyphWidth(context, slotAt(b, k), kEmptyGlyph, aspectAt(b, k));
                const std::uint8_t around = markAt(b, k - 1);
                if (isTimeOrDate(around) && around == markAt(b, k + 1))
                    b.text.objectMarks[static_cast<std::size_t>(k)] = around;
                ++k;
                continue;
            }
        } else if (insertAt(b, lastSpace + 1, kSoftBreak, 0)) {
            restart();
            continue;
        }
        // The text is as long as it may be: the line runs over rather than losing a character.
        a += own;
        ++k;
    }
    starts.set(line, lineStart(context, b, k, a));
    const auto end = std::find(b.text.chars.begin(), b.text.chars.end() - 1, 0);
    b.length = static_cast<int>(end - b.text.chars.begin());
}

}  // namespace signcast
