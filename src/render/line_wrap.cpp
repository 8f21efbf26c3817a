#include "render/line_wrap.h"

#include <algorithm>

#include "store/placeholder_pattern.h"

namespace signcast {
namespace {

// Inserts one position holding `code` at x, keeping the caret and the selection on their
// characters. False when the text is already as long as it may be.
bool insertAt(MessageBuffer& buffer, int x, std::uint8_t code, ObjectMark mark) {
    const int before = buffer.length;
    insertPositions(buffer, x, 1);
    if (buffer.length == before) return false;
    buffer.text.chars[static_cast<std::size_t>(x)] = code;
    buffer.text.objectMarks[static_cast<std::size_t>(x)] = mark;
    // What is inserted takes its neighbour's attributes, but never an animation's code: a break
    // put before an animation would carry it into the line table of a line of its own.
    buffer.text.objectCodes[static_cast<std::size_t>(x)] = 0;
    const bool anchorAt = buffer.selAnchor == x;
    if (buffer.caret > x) ++buffer.caret;
    if (buffer.selAnchor > x || anchorAt) ++buffer.selAnchor;
    if (buffer.selEnd > x || anchorAt) ++buffer.selEnd;
    return true;
}

void removeAt(MessageBuffer& buffer, int x) {
    deletePositions(buffer, x, 1);
    if (buffer.caret > x) --buffer.caret;
    if (buffer.selAnchor > x) --buffer.selAnchor;
    if (buffer.selEnd > x) --buffer.selEnd;
}

// A message file keeps an animation's code only where a line starts, so an animation with a code
// starts a line of its own (animationLineFixups); a placeholder whose code a file lost stays put.
bool startsOwnLine(const MessageBuffer& buffer, int p) {
    return buffer.storedCharAt(p) == kAnimationPlaceholder &&
           buffer.text.objectCodes[static_cast<std::size_t>(p)] != 0;
}

int glyphWidth(const RenderContext& context, int slot, int glyph, int aspect) {
    return context.fonts.widths.width(slot, glyph, aspect);
}

int positionUnits(const RenderContext& context, const MessageBuffer& buffer, int i) {
    return widthUnits(context.fonts, buffer.storedCharAt(i), buffer.slotAt(i), buffer.aspectAt(i));
}

int lineStart(const RenderContext& context, const MessageBuffer& buffer, int end, int measured) {
    if (end >= 0 && end < kPositions && buffer.text.lineJustify[static_cast<std::size_t>(end)] != 0)
        return kLeftLineStart;
    const Layout& layout = context.layout;
    const int free = layout.textWidth + 12 - measured;
    // The eight-line sign centres in steps of six columns.
    if (context.settings.eightLineProtocol())
        return kLeftLineStart + free / 72 * (context.zoom.level == 1 ? 32 : 36);
    return kLeftLineStart + free / 2;
}

// The width the line would need if the soft break at k went: the break, a space and the word
// that follows (objects count as part of it).
int wordAfter(const RenderContext& context, const MessageBuffer& buffer, int k) {
    int w = 6 * glyphWidth(context, buffer.slotAt(k + 1), kEmptyGlyph, buffer.aspectAt(k + 1)) + 1;
    if (buffer.storedCharAt(k + 1) == 0) return w;
    w += 6 * glyphWidth(context, buffer.slotAt(k + 1), kSpaceGlyph, buffer.aspectAt(k)) + 1;
    int j = k + 1;
    while (j < kPositions - 1) {
        const std::uint8_t c = buffer.storedCharAt(j);
        const ObjectMark m = buffer.storedMarkAt(j);
        const bool ordinary = c != ' ' && !isLineBreak(c) && m == ObjectMark::None;
        if (c == 0 || !(ordinary || isTimeOrDate(m))) break;
        // A placeholder is part of the word, the blank inside it too.
        const auto placeholder = c == '{' ? placeholderAt(buffer, j) : std::nullopt;
        for (const int end = placeholder ? placeholder->end : j + 1; j < end; ++j)
            if (buffer.storedCharAt(j) != kSoftBreak) w += positionUnits(context, buffer, j);
    }
    // Nothing follows the word on its line where the line ends, as a pass over it finds: at a
    // line break, at an animation that starts a line of its own, and at the text's end, where
    // the attributes left past it are no part of the message and its file does not keep them.
    const std::uint8_t after = buffer.storedCharAt(j);
    if (after == 0 || isLineBreak(after) || startsOwnLine(buffer, j)) return w;
    return w + 6 * gapColumns(buffer.aspectAt(j)) +
           6 * glyphWidth(context, buffer.slotAt(j), glyphIndex(after), buffer.aspectAt(j + 1));
}

bool isObjectBoundary(const RenderContext& context, const MessageBuffer& buffer, int k) {
    if (k < 1) return false;
    const ObjectMark m = buffer.storedMarkAt(k);
    const ObjectMark before = buffer.storedMarkAt(k - 1);
    const std::uint8_t previous = buffer.storedCharAt(k - 1);
    const std::string& time = context.samples.time;
    const std::string& date = context.samples.date;
    return (k > 1 && previous != kSoftBreak && previous != ' ' && previous != kHardBreak &&
            isTimeOrDate(m) && !isTimeOrDate(before)) ||
           (m == ObjectMark::Time && before == ObjectMark::Date) ||
           (m == ObjectMark::Date && before == ObjectMark::Time) ||
           (m == ObjectMark::Time && before == ObjectMark::Time && !time.empty() &&
            previous == static_cast<std::uint8_t>(time.back())) ||
           (m == ObjectMark::Date && before == ObjectMark::Date && !date.empty() &&
            previous == static_cast<std::uint8_t>(date.back()));
}

// Time and date objects are typed as placeholder letters (t...T, d...D); they take the first
// and last characters of the samples here, set apart from the text around them by a space.
void expandPlaceholders(const Samples& samples, MessageBuffer& buffer) {
    for (int i = 0; i < buffer.length; ++i) {
        const ObjectMark m = buffer.storedMarkAt(i);
        if (!isTimeOrDate(m)) continue;
        const std::string& sample = m == ObjectMark::Date ? samples.date : samples.time;
        if (sample.empty()) continue;
        const std::uint8_t c = buffer.storedCharAt(i);
        auto& chars = buffer.text.chars;
        if (c == (m == ObjectMark::Date ? 'd' : 't')) {
            chars[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(sample.front());
            if (i > 0 && buffer.storedCharAt(i - 1) != ' ')
                insertAt(buffer, i, ' ', ObjectMark::None);
        } else if (c == (m == ObjectMark::Date ? 'D' : 'T')) {
            chars[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(sample.back());
            if (buffer.storedCharAt(i + 1) != ' ') insertAt(buffer, i + 1, ' ', ObjectMark::None);
        }
    }
}

// A header keeps the lines the sign gives it: everything from the line break at k on goes, as a
// selection delete would take it. Refused, like that delete, when it would cut into an object.
bool cutHeader(const RenderContext& context, MessageBuffer& buffer, int k) {
    if (insideObject(buffer, context.samples, k) ||
        insideObject(buffer, context.samples, buffer.length))
        return false;
    deletePositions(buffer, k, buffer.length - k);
    buffer.caret = buffer.selAnchor = buffer.selEnd = k;
    return true;
}

// An animation in the 5-row or a 7-row font has a page of its own on a two-line sign.
bool ownsPage(const Settings& settings, const MessageBuffer& buffer, int p) {
    return buffer.storedMarkAt(p) == ObjectMark::Animation &&
           twoLineAnimationLayout(settings, buffer.slotAt(p));
}

// Whether the line breaks from p on, taken in steps of `step`, lead to an animation with a page
// of its own.
bool breaksLeadToPage(const Settings& settings, const MessageBuffer& buffer, int p, int step) {
    while (p >= 0 && p < buffer.length && isLineBreak(buffer.storedCharAt(p))) p += step;
    return p >= 0 && ownsPage(settings, buffer, p);
}

// The breaks that gave an animation its page belong to it: once it has gone, or has no page of its
// own any more (its font changed), they go too; the sign never got them. Between two animations
// they end the first one's page, however the edits put them there.
bool settlePageBreaks(const Settings& settings, MessageBuffer& buffer) {
    bool changed = false;
    for (int i = buffer.length - 1; i >= 0; --i) {
        const ObjectMark m = buffer.storedMarkAt(i);
        if ((m != ObjectMark::BreakBeforeAnimation && m != ObjectMark::BreakAfterAnimation) ||
            !isLineBreak(buffer.storedCharAt(i)))
            continue;
        const ObjectMark settled =
            breaksLeadToPage(settings, buffer, i, -1)  ? ObjectMark::BreakAfterAnimation
            : breaksLeadToPage(settings, buffer, i, 1) ? ObjectMark::BreakBeforeAnimation
                                                       : ObjectMark::None;
        if (settled == m) continue;
        if (settled == ObjectMark::None)
            removeAt(buffer, i);
        else
            buffer.text.objectMarks[static_cast<std::size_t>(i)] = settled;
        changed = true;
    }
    return changed;
}

// An animation with a page of its own on the second line of a page moves to the next page.
bool animationsToFirstLines(const Settings& settings, MessageBuffer& buffer) {
    bool moved = false;
    int line = 0;
    for (int i = 0; i < buffer.length; ++i) {
        if (ownsPage(settings, buffer, i) && line % 2 == 1)
            moved = insertAt(buffer, i, kHardBreak, ObjectMark::BreakBeforeAnimation) || moved;
        if (isLineBreak(buffer.storedCharAt(i))) ++line;
    }
    return moved;
}

// On a two-line sign every animation in the small fonts keeps a page of its own: the marked hard
// breaks around it are put back in place, and those of an animation that has none go. Each
// animation's own font decides, so that a message lays out the same whatever font is in force.
// True when it changed the text.
bool animationPageFixups(const Settings& settings, MessageBuffer& buffer) {
    bool changed = settlePageBreaks(settings, buffer);
    bool pages = false;
    for (int i = 0; i < buffer.length && !pages; ++i) pages = ownsPage(settings, buffer, i);
    if (!pages) return changed;
    changed = animationsToFirstLines(settings, buffer) || changed;
    // A page that holds only two hard breaks goes.
    int count = 0;
    for (int j = 0; j < buffer.length; ++j) {
        if (!isLineBreak(buffer.storedCharAt(j)) || ++count < 2) continue;
        count = 0;
        if (j >= 2 && buffer.storedCharAt(j - 1) == kHardBreak &&
            buffer.storedCharAt(j - 2) == kHardBreak) {
            removeAt(buffer, j);
            removeAt(buffer, j - 1);
            j -= 2;
            changed = true;
        }
    }
    // The animation's line ends right after it (a font change can give a page to an animation
    // with text beside it), and its page right after its empty second line. Each line this adds
    // moves the lines after it, and with them a later animation onto a second line.
    // A time or date typed right after the animation is never cut in two: the page ends in
    // front of it, and its line follows.
    bool added = false;
    for (int i = 1; i < buffer.length; ++i) {
        if (ownsPage(settings, buffer, i - 1) && !isLineBreak(buffer.storedCharAt(i)))
            added = insertAt(buffer, i, kHardBreak, ObjectMark::BreakAfterAnimation) || added;
        if (i < 2 || !ownsPage(settings, buffer, i - 2) || buffer.storedCharAt(i) == kHardBreak)
            continue;
        int at = i;
        while (isTimeOrDate(buffer.storedMarkAt(at)) &&
               buffer.storedMarkAt(at - 1) == buffer.storedMarkAt(at))
            --at;
        added = insertAt(buffer, at, kHardBreak, ObjectMark::BreakAfterAnimation) || added;
    }
    if (added) animationsToFirstLines(settings, buffer);
    return changed || added;
}

}  // namespace

bool twoLineAnimationLayout(const Settings& settings, const MessageBuffer& buffer) {
    return twoLineAnimationLayout(settings, buffer.current.fontSlot);
}

bool twoLineAnimationLayout(const Settings& settings, int fontSlot) {
    return settings.linesPerPage == 2 && (fontSlot == kSlot5 || isSevenRowSlot(fontSlot));
}

namespace {

// One pass of the wrap over the text: where it is, how wide the line is so far, and where the
// line could break. Widths are in layout units; a line starts 12 wide.
class WrapPass {
public:
    WrapPass(const RenderContext& context, MessageBuffer& buffer, LineStarts& starts, int& restarts)
        : context_(context),
          buffer_(buffer),
          starts_(starts),
          limit_(context.lineLimit()),
          restarts_(restarts) {}

    void run() {
        while (k_ < kPositions - 1 && buffer_.storedCharAt(k_) != 0) {
            if (isObjectBoundary(context_, buffer_, k_)) boundary_ = k_;
            enterPlaceholder();
            if (softBreakCanGo()) {
                removeAt(buffer_, k_);
                if (insidePlaceholder()) --placeholderEnd_;
                if (buffer_.storedCharAt(k_) == 0) break;
            }
            if (!place()) break;
        }
        starts_.set(line_, lineStart(context_, buffer_, k_, a_));
    }

private:
    // A placeholder is one word: the value takes its place on the sign, and a script must be
    // able to write the text back as it stands.
    void enterPlaceholder() {
        if (insidePlaceholder() || buffer_.storedCharAt(k_) != '{') return;
        if (const auto placeholder = placeholderAt(buffer_, k_)) {
            placeholderStart_ = k_;
            placeholderEnd_ = placeholder->end;
        }
    }

    bool insidePlaceholder() const { return k_ > placeholderStart_ && k_ < placeholderEnd_; }

    // A soft break goes when what follows it fits on the line again, and at a line's start. One
    // inside a time or date is always placed afresh: the sign takes the object as one code and
    // never gets it, so where earlier edits left it would only make the same message look
    // different in the editor. One inside a placeholder always goes.
    bool softBreakCanGo() const {
        if (buffer_.storedCharAt(k_) != kSoftBreak || restarts_ > kLineStartEntries) return false;
        if (isTimeOrDate(buffer_.storedMarkAt(k_)) || atLineStart() || insidePlaceholder())
            return true;
        return a_ + positionUnits(context_, buffer_, k_ + 1) <= limit_ &&
               a_ + wordAfter(context_, buffer_, k_) <= limit_;
    }

    // One box a pass: a text full of codes must not bury the user in boxes.
    void reportStrayCode(std::uint8_t c) {
        if (!isStrayControlByte(c) || c == 0 || codeReported_) return;
        context_.reports.maintenanceValue("Internal message", c - 32);
        codeReported_ = true;
    }

    // Lays out the character at k_; false when the pass ends there (a header cut short).
    bool place() {
        const std::uint8_t c = buffer_.storedCharAt(k_);
        reportStrayCode(c);
        const int slot = buffer_.slotAt(k_);
        const int aspect = buffer_.aspectAt(k_);
        const std::uint8_t next = buffer_.storedCharAt(k_ + 1);
        // Whether the character fits is judged with its glyph as wide as the aspect of the one
        // after it makes it, but with the gap of its own aspect.
        const int fitAspect = next == 0 || isLineBreak(next) ? aspect : buffer_.aspectAt(k_ + 1);
        const int own = widthUnits(context_.fonts, c, slot, aspect);
        const int fit =
            gapUnits(c, aspect) + 6 * glyphWidth(context_, slot, glyphIndex(c), fitAspect);
        if (isLineBreak(c)) return endLineAtBreak(own);
        if (a_ + fit <= limit_) {
            a_ += own;
            if (c == ' ' && buffer_.storedMarkAt(k_) == ObjectMark::None && !insidePlaceholder())
                lastSpace_ = k_;
            // The fixups after the pass start a line at such an animation: what follows it is
            // never broken in front of it.
            if (startsOwnLine(buffer_, k_)) lastSpace_ = boundary_ = 0;
            ++k_;
            return true;
        }
        breakLine(c, own);
        return true;
    }

    bool endLineAtBreak(int own) {
        const bool headerFull = line_ + 1 >= context_.settings.headerLinesAllowed();
        if (buffer_.headerMode && headerFull && cutHeader(context_, buffer_, k_)) return false;
        starts_.set(line_, lineStart(context_, buffer_, k_, a_));
        ++line_;
        a_ = 12 + own;
        // Where an object or the last space stood on the line before is no place to break this one.
        lastSpace_ = 0;
        boundary_ = 0;
        ++k_;
        return true;
    }

    // Nothing stands on the line in front of k_: a soft break here would only start another
    // line as empty, so one left here by edits goes, and what does not fit runs over the line.
    bool atLineStart() const { return k_ == 0 || isLineBreak(buffer_.storedCharAt(k_ - 1)); }

    // The character at k_ does not fit: a soft break goes before the object it belongs to, after
    // the line's last space, or, where there is neither, right here. One wider than a whole line
    // runs over it: a break in front of it would only start another line it does not fit, until
    // the text were full of them.
    void breakLine(std::uint8_t c, int own) {
        if (atLineStart()) return runOver(own);
        if (insidePlaceholder()) return breakBeforePlaceholder(own);
        // An animation that starts a line of its own goes there alone: the word in front of it
        // stays.
        if (startsOwnLine(buffer_, k_)) {
            if (insertAt(buffer_, k_, kSoftBreak, ObjectMark::None)) return restart();
            return runOver(own);
        }
        const bool atSpace = (buffer_.storedCharAt(k_ - 1) == ' ' || c == ' ') &&
                             buffer_.storedMarkAt(k_) == ObjectMark::None;
        // At a space the object goes along only when that space is its own, the one after it:
        // a word after it moves by itself, or the pass would swing between the line's objects.
        const bool objectsSpace = c == ' ' && isTimeOrDate(buffer_.storedMarkAt(k_ - 1));
        if (atSpace || lastSpace_ == 0) {
            if (boundary_ > 0 && (lastSpace_ == 0 || objectsSpace)) {
                if (insertAt(buffer_, boundary_, kSoftBreak, ObjectMark::None)) return restart();
            } else {
                const int at = k_ - (fitsBeforeBreak() ? 0 : 1);
                if (insertAt(buffer_, at, kSoftBreak, ObjectMark::None)) {
                    k_ = at;
                    return breakInsideWord();
                }
            }
        } else if (insertAt(buffer_, lastSpace_ + 1, kSoftBreak, ObjectMark::None)) {
            return restart();
        }
        // The text is as long as it may be: the line runs over rather than losing a character.
        runOver(own);
    }

    // The character before k_ fitted judged with k_'s aspect; with a break after it, it is judged
    // with its own, and must fit so too, or it goes along to the next line. Else the passes swing
    // between a break before it and one after it. A placeholder's end stays with it.
    bool fitsBeforeBreak() const {
        const int p = k_ - 1;
        const std::uint8_t c = buffer_.storedCharAt(p);
        if (p == 0 || c == ' ' || isLineBreak(c) || isLineBreak(buffer_.storedCharAt(p - 1)) ||
            (p > placeholderStart_ && p < placeholderEnd_))
            return true;
        const int slot = buffer_.slotAt(p);
        const int aspect = buffer_.aspectAt(p);
        const int before = a_ - widthUnits(context_.fonts, c, slot, aspect);
        return before + gapUnits(c, aspect) +
                   6 * glyphWidth(context_, slot, glyphIndex(c), aspect) <=
               limit_;
    }

    // The placeholder moves whole with the word it ends, or alone; one that starts its line runs
    // over it.
    void breakBeforePlaceholder(int own) {
        const int at = lastSpace_ != 0 ? lastSpace_ + 1 : placeholderStart_;
        if (at > 0 && !isLineBreak(buffer_.storedCharAt(at - 1)) &&
            insertAt(buffer_, at, kSoftBreak, ObjectMark::None))
            return restart();
        runOver(own);
    }

    void runOver(int own) {
        a_ += own;
        ++k_;
    }

    // A line broken inside a word is left-justified. A header keeps the lines the sign gives it
    // here too, as at a break.
    void breakInsideWord() {
        // A break inside a time or date belongs to it: the sign takes the object as one code on
        // the line it starts on, so a header's cut never falls there.
        const ObjectMark around = buffer_.storedMarkAt(k_ - 1);
        if (isTimeOrDate(around) && around == buffer_.storedMarkAt(k_ + 1))
            buffer_.text.objectMarks[static_cast<std::size_t>(k_)] = around;
        if (buffer_.headerMode && line_ + 1 >= context_.settings.headerLinesAllowed() &&
            cutHeader(context_, buffer_, k_))
            return;
        starts_.set(line_, kLeftLineStart);
        ++line_;
        boundary_ = 0;
        a_ = 12 + 1 +
             6 * glyphWidth(context_, buffer_.slotAt(k_), kEmptyGlyph, buffer_.aspectAt(k_));
        ++k_;
    }

    // A damaged object mark inside a word makes the word after a soft break measure shorter
    // than the line it fills, so the passes could remove the break they have just put back, for
    // ever. Every restart follows an insertion that a sound text keeps; past as many restarts as
    // a line table has lines, in all passes together, soft breaks stay where they are.
    void restart() {
        k_ = 0;
        a_ = 12;
        line_ = 0;
        lastSpace_ = 0;
        boundary_ = 0;
        placeholderStart_ = placeholderEnd_ = -1;
        ++restarts_;
    }

    const RenderContext& context_;
    MessageBuffer& buffer_;
    LineStarts& starts_;
    const int limit_;
    int& restarts_;
    int k_ = 0;
    int a_ = 12;  // the line's width so far
    int line_ = 0;
    int lastSpace_ = 0;          // 0: no space on this line yet
    int boundary_ = 0;           // where an object starts, 0 when none
    int placeholderStart_ = -1;  // the placeholder the pass is in or last left
    int placeholderEnd_ = -1;
    bool codeReported_ = false;
};

}  // namespace

bool animationLineFixups(MessageBuffer& buffer) {
    bool changed = false;
    for (int i = 1; i < buffer.length; ++i)
        if (startsOwnLine(buffer, i) && !isLineBreak(buffer.storedCharAt(i - 1)) &&
            insertAt(buffer, i, kHardBreak, ObjectMark::None))
            changed = true;
    return changed;
}

void wrapLines(const RenderContext& context, MessageBuffer& buffer, LineStarts& starts) {
    // Wrapped again, a text must stay as it is. A break a pass puts in can let an earlier one go
    // (a word broken inside is shorter), or change how the character before it measures (its
    // glyph takes the next one's aspect); a break put in front of an animation shortens the lines
    // after it, and the lines a pass moves can leave a page that holds only breaks, or an
    // animation on a second line. Each calls for another pass, until nothing changes. Each such
    // pass adds or removes a break, which a text has room for only so many times; counting them
    // keeps fixups that undid each other in a damaged text from holding the editor.
    // A soft break is measured in the attributes it wears, whatever an edit or a reader left on it.
    wearNextAttributes(buffer);
    const bool pages = context.settings.linesPerPage == 2;
    if (pages) animationPageFixups(context.settings, buffer);
    LineStarts passStarts = starts;
    bool startsHold = false;  // whether `starts` lays out the text as it now stands
    int restarts = 0;
    for (int pass = 0; pass < kMaxTypedLength; ++pass) {
        expandPlaceholders(context.samples, buffer);
        // A pass may take a break out and put it back where it stood: only a different text
        // calls for another.
        const auto before = buffer.text.chars;
        const int lengthBefore = std::clamp(buffer.length, 0, kPositions);
        WrapPass(context, buffer, passStarts, restarts).run();
        const auto end = std::find(buffer.text.chars.begin(), buffer.text.chars.end() - 1, 0);
        buffer.length = static_cast<int>(end - buffer.text.chars.begin());
        const bool changed =
            buffer.length != lengthBefore ||
            !std::equal(before.begin(), before.begin() + lengthBefore, buffer.text.chars.begin());
        const bool lines = animationLineFixups(buffer);
        const bool fixed = (pages && animationPageFixups(context.settings, buffer)) || lines;
        // The pass that broke a word knows its line is left-justified; one that only finds the
        // break there does not, so a pass that changes nothing keeps the starts before it.
        if (!changed && !fixed && startsHold) break;
        starts = passStarts;
        startsHold = !fixed;
        if (!changed && !fixed) break;
    }
    wearNextAttributes(buffer);
}

void wearNextAttributes(MessageBuffer& buffer) {
    for (int p = 0; p + 1 < buffer.length; ++p) {
        if (buffer.storedCharAt(p) != kSoftBreak) continue;
        const auto at = static_cast<std::size_t>(p);
        buffer.setColourAt(p, buffer.colourAt(p + 1));
        buffer.text.fontSlots[at] = buffer.text.fontSlots[at + 1];
        buffer.text.aspects[at] = buffer.text.aspects[at + 1];
    }
}

}  // namespace signcast
