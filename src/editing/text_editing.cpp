#include "editing/text_editing.h"

#include <algorithm>

#include "editing/palette_state.h"

namespace signcast {
namespace {

constexpr ObjectMark kTime = ObjectMark::Time;
constexpr ObjectMark kDate = ObjectMark::Date;
constexpr ObjectMark kLead = ObjectMark::BreakBeforeAnimation;
constexpr ObjectMark kAnimation = ObjectMark::Animation;
constexpr ObjectMark kTrail = ObjectMark::BreakAfterAnimation;

bool inside(const EditorState& state, int p) {
    return p < state.buffer.length && insideObject(state.buffer, state.samples, p);
}

// Nothing may be typed on an animation's page of the two-line layout.
bool onAnimationPage(const MessageBuffer& b) {
    const int c = b.caret;
    return (b.markAt(c - 2) == kAnimation && b.markAt(c - 1) == kTrail) ||
           (b.markAt(c - 1) == kAnimation && b.markAt(c) == kTrail);
}

// Opens a position at `at` holding `code` with the current attributes.
void storeCharacter(MessageBuffer& b, int at, std::uint8_t code, ObjectMark mark) {
    insertPositions(b, at, 1);
    const auto i = static_cast<std::size_t>(at);
    const CurrentAttributes& c = b.current;
    PositionArrays& t = b.text;
    t.chars[i] = code;
    b.setColourAt(at, (b.isRgb() ? c.rgb : static_cast<std::uint32_t>(c.colour)) + c.flash);
    t.fontSlots[i] = static_cast<std::uint8_t>(c.fontSlot);
    t.aspects[i] = static_cast<std::uint8_t>(c.aspect);
    t.objectMarks[i] = mark;
    t.objectCodes[i] = 0;
    t.pageModes[i] = static_cast<std::uint8_t>(c.mode);
    t.pageSpeeds[i] = static_cast<std::uint8_t>(c.speed);
}

// The first position of the animation group at p: its lead breaks, else its placeholder.
int animationGroupStart(const MessageBuffer& b, int p) {
    while (p > 0 && b.markAt(p) == kTrail) --p;
    while (p > 0 && b.markAt(p - 1) == kLead) --p;
    return p;
}

int animationGroupLength(const MessageBuffer& b, int start) {
    int n = 0;
    while (b.markAt(start + n) == kLead) ++n;
    if (b.markAt(start + n) == kAnimation) ++n;
    while (b.markAt(start + n) == kTrail) ++n;
    return std::max(n, 1);
}

// Removes the message being edited from the set and shows the one that takes its place.
void deleteCurrentMessage(EditorState& state) {
    MessageBuffer& b = state.buffer;
    loadEdited(state, state.files.deleteMessage(b.currentMessage));
    startNewHistory(state);
    refreshAfterLoad(state, Refresh::Full);
}

void removeEmptiedHeader(EditorState& state) {
    MessageBuffer& b = state.buffer;
    if (!b.headerMode || b.length > 0) return;
    state.files.removeHeader(b.currentMessage);
    showHeaderIcon(state, false);
}

int lineBreakBefore(const MessageBuffer& b, int p) {
    for (int j = p - 1; j >= 0; --j)
        if (isLineBreak(b.charAt(j))) return j;
    return 0;
}

int lineBreakAfter(const MessageBuffer& b, int p) {
    for (int j = p + 1; j < b.length; ++j)
        if (isLineBreak(b.charAt(j))) return j;
    return b.length;
}

int lineStartOf(const MessageBuffer& b, int p) {
    const int up = lineBreakBefore(b, p);
    return up == 0 ? 0 : up + 1;
}

}  // namespace

bool hasSelection(const MessageBuffer& b) { return b.selAnchor != b.selEnd; }

TextRange selectionRange(const MessageBuffer& b) {
    return {std::clamp(std::min(b.selAnchor, b.selEnd), 0, b.length),
            std::clamp(std::max(b.selAnchor, b.selEnd), 0, b.length)};
}

Edit insertCharacter(EditorState& state, int code, ObjectMark mark) {
    MessageBuffer& b = state.buffer;
    b.caret = std::clamp(b.caret, 0, b.length);
    auto k = static_cast<std::uint8_t>(code);
    if (k == kAnimationPlaceholder) mark = ObjectMark::Animation;
    if (twoLineAnimationLayout(state.settings, b) && k != kHardBreak && onAnimationPage(b))
        return Edit::Refused;

    if (separatesFromObject(state, mark) && b.length < kMaxTypedLength)
        storeCharacter(b, b.caret, ' ', ObjectMark::None);
    if (inside(state, b.caret)) return Edit::Refused;

    if (hasSelection(b)) {
        if (deleteSelection(state) == Edit::Refused) return Edit::Refused;
    } else {
        snapshot(state);
    }
    if (b.length >= kMaxTypedLength) return Edit::Refused;

    // The 5-row font has capitals only.
    if (b.current.fontSlot == 0 && k > 96 && k != kAnimationPlaceholder)
        k = static_cast<std::uint8_t>(k - 32);
    storeCharacter(b, b.caret, k, mark);
    ++b.caret;

    if (b.headerMode) showHeaderIcon(state, true);
    return Edit::Done;
}

// A new object character in front of an object is set apart from it by a space.
bool separatesFromObject(const EditorState& state, ObjectMark mark) {
    const MessageBuffer& b = state.buffer;
    return isTimeOrDate(mark) && b.charAt(b.caret) != kSoftBreak && !inside(state, b.caret) &&
           inside(state, b.caret + 1);
}

void deleteForward(EditorState& state) {
    MessageBuffer& b = state.buffer;
    if (hasSelection(b)) {
        deleteSelection(state);
        removeEmptiedHeader(state);
        return;
    }
    if (b.caret < 0) {
        b.caret = 0;
        return;
    }
    if (b.caret >= b.length) {
        if (b.length == 0 && !b.headerMode) deleteCurrentMessage(state);
        return;
    }
    snapshot(state);
    int n = 1;
    const ObjectMark mark = b.markAt(b.caret);
    if (mark == kLead || mark == kAnimation || mark == kTrail) {
        b.caret = animationGroupStart(b, b.caret);
        if (twoLineAnimationLayout(state.settings, b)) n = animationGroupLength(b, b.caret);
    } else if (mark == kTime || mark == kDate) {
        // The whole object goes, with a soft break in front of it that belongs to no other object.
        int start = b.caret;
        while (start > 0 && b.markAt(start - 1) == mark) --start;
        n = 0;
        while (b.markAt(start + n) == mark) ++n;
        b.caret = start;
        const ObjectMark other = mark == kTime ? kDate : kTime;
        if (b.charAt(start - 1) == kSoftBreak && b.markAt(start - 1) != other) {
            b.caret = start - 1;
            ++n;
        }
    }
    if (b.charAt(b.caret) == kDeletesTwo) {
        state.reports.maintenanceValue("Internal message", 1);
        n = 2;
    }
    deletePositions(b, b.caret, n);
    // A line break gone joins two lines: the caret's line may now be another.
    b.current.justify = justificationAt(b, b.caret);
    showJustification(state);
    rewrap(state);
    invalidateSurface(state);
    removeEmptiedHeader(state);
}

void backspace(EditorState& state) {
    MessageBuffer& b = state.buffer;
    const int k = b.caret;
    b.caret = k - 1;
    const ObjectMark mark = b.markAt(k);
    if ((mark == kTime || mark == kDate) && b.charAt(k - 1) == kSoftBreak) b.caret = k - 2;
    deleteForward(state);
    // A backspace that empties a message, or one pressed in an empty message, deletes it.
    if (b.length == 0 && !b.headerMode) deleteCurrentMessage(state);
    invalidateSurface(state);
}

Edit deleteSelection(EditorState& state) {
    MessageBuffer& b = state.buffer;
    const TextRange s = selectionRange(b);
    if (inside(state, s.low) || inside(state, s.high)) return Edit::Refused;
    snapshot(state);
    deletePositions(b, s.low, s.high - s.low);
    b.caret = b.selAnchor = b.selEnd = s.low;
    rewrap(state);
    invalidateSurface(state);
    return Edit::Done;
}

void copySelection(EditorState& state) {
    MessageBuffer& b = state.buffer;
    snapshot(state);
    const TextRange s = selectionRange(b);
    Clipboard& clip = b.clipboard;
    clip.count = std::min(s.high - s.low, kClipboardSize);
    for (int i = 0; i < clip.count; ++i) {
        const auto from = static_cast<std::size_t>(s.low + i);
        const auto to = static_cast<std::size_t>(i);
        clip.chars[to] = b.text.chars[from];
        clip.colours[to] = b.colourAt(s.low + i);
        clip.fontSlots[to] = b.text.fontSlots[from];
        clip.aspects[to] = b.text.aspects[from];
        clip.objectCodes[to] = b.text.objectCodes[from];
        clip.justify[to] = b.text.lineJustify[from];
    }
}

Edit cutSelection(EditorState& state) {
    MessageBuffer& b = state.buffer;
    const TextRange s = selectionRange(b);
    if (inside(state, s.low) || inside(state, s.high)) return Edit::Refused;
    snapshot(state);
    copySelection(state);
    // Only what the clipboard took goes; the rest of a longer selection stays.
    deletePositions(b, s.low, b.clipboard.count);
    b.caret = b.selAnchor = b.selEnd = s.low;
    rewrap(state);
    invalidateSurface(state);
    return Edit::Done;
}

void paste(EditorState& state) {
    MessageBuffer& b = state.buffer;
    snapshot(state);
    if (hasSelection(b) && deleteSelection(state) == Edit::Refused) return;
    // Pasting into a time or date object would split it, as typing there would.
    b.caret = std::clamp(b.caret, 0, b.length);
    if (inside(state, b.caret)) return;
    const Clipboard& clip = b.clipboard;
    if (b.length + clip.count < kMaxTypedLength) {
        const int at = b.caret;
        const bool atLineStart = at == 0 || isLineBreak(b.charAt(at - 1));
        insertPositions(b, at, clip.count);
        int to = at;
        int lineStart = at;
        for (int i = 0; i < clip.count; ++i) {
            const auto from = static_cast<std::size_t>(i);
            const auto p = static_cast<std::size_t>(to);
            b.text.chars[p] = clip.chars[from];
            b.setColourAt(to, clip.colours[from]);
            b.text.fontSlots[p] = clip.fontSlots[from];
            b.text.aspects[p] = clip.aspects[from];
            b.text.objectCodes[p] = clip.objectCodes[from];
            // The clipboard keeps no object marks: pasted text joins no object around it, and a
            // pasted animation placeholder keeps the mark every placeholder has.
            b.text.objectMarks[p] =
                clip.chars[from] == kAnimationPlaceholder ? kAnimation : ObjectMark::None;
            // A whole line pasted keeps its alignment; the start of one joins the line it lands
            // in, and so does the end (insertPositions gave it that line's).
            if (isLineBreak(clip.chars[from])) {
                if (lineStart > at || atLineStart)
                    std::fill(b.text.lineJustify.begin() + lineStart,
                              b.text.lineJustify.begin() + to + 1, clip.justify[from]);
                lineStart = to + 1;
            }
            ++to;
        }
        b.caret = to;
    }
    if (b.headerMode) showHeaderIcon(state, true);
    rewrap(state);
    invalidateSurface(state);
}

void undo(EditorState& state, UndoDirection direction) {
    MessageBuffer& b = state.buffer;
    const bool moved =
        direction == UndoDirection::Back ? state.history.undo(b) : state.history.redo(b);
    if (!moved) return;
    refreshFromCaret(state);
    invalidateSurface(state);
}

void moveCaret(EditorState& state, CaretMove move) {
    MessageBuffer& b = state.buffer;
    const int old = std::clamp(b.caret, 0, b.length);
    const bool backward = move == CaretMove::Left || move == CaretMove::Up ||
                          move == CaretMove::Home || move == CaretMove::PageUp;
    const bool forward =
        move == CaretMove::Right || move == CaretMove::Down || move == CaretMove::PageDown;
    if ((backward && old == 0) || (forward && old == b.length)) return;

    const bool shift = state.keys.shift;
    if (move == CaretMove::Left || move == CaretMove::Right) {
        b.caret = old + (move == CaretMove::Left ? -1 : 1);
        if (!shift || !hasSelection(b)) b.selAnchor = old;
        b.selEnd = b.caret;
    } else {
        if (shift && !hasSelection(b)) b.selAnchor = old;
        const int pitch =
            std::max(scaled(state.render.layout.linePitch, state.render.zoom.scale), 1);
        const int lines = (state.surface.height - 150) / pitch;
        switch (move) {
            case CaretMove::Up:
                b.caret = lineBreakBefore(b, old);
                break;
            case CaretMove::Down:
                b.caret = lineBreakAfter(b, old);
                break;
            case CaretMove::Home:
                b.caret = lineStartOf(b, old);
                break;
            case CaretMove::End: {
                int p = lineStartOf(b, old);
                while (p < b.length && !isLineBreak(b.charAt(p))) ++p;
                b.caret = p;
                break;
            }
            case CaretMove::PageUp:
                for (int i = 0; i < lines && b.caret > 0; ++i)
                    b.caret = lineBreakBefore(b, b.caret);
                break;
            case CaretMove::PageDown:
                for (int i = 0; i < lines && b.caret < b.length; ++i)
                    b.caret = lineBreakAfter(b, b.caret);
                break;
            default:
                break;
        }
        if (shift) b.selEnd = b.caret;
    }
    refreshFromCaret(state);
    invalidateSurface(state);
}

}  // namespace signcast
