/*
 * Changes the text of the message buffer and moves the caret and selection in it. Most edits keep
 * one order: a snapshot for undo, the change of positions, the caret, then wrapping and painting;
 * insertCharacter leaves the last two to its caller. Time, date and animation objects can span
 * several positions, so edits refuse to split one, and deleting at one removes it whole. backspace
 * steps back and hands over to deleteForward, and cutting copies through copySelection. An emptied
 * message or header is dealt with in deleteForward and backspace, not in the selection edits
 * themselves.
 */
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

// A position at or past the end of the text counts as outside, so appending is not refused on this
// account.
bool inside(const EditorContext& context, int p) {
    return p < context.buffer.length && insideObject(context.buffer, context.samples, p);
}

// Nothing may be typed on an animation's page of the two-line layout: the breaks that mark it
// are there only while the animation has that page.
bool onAnimationPage(const MessageBuffer& buffer) {
    // The caret is on such a page between the animation and its first trail break, or just behind
    // that break. Near the start of the text these calls pass negative positions, which markAt has
    // to accept.
    const int c = buffer.caret;
    return (buffer.markAt(c - 2) == kAnimation && buffer.markAt(c - 1) == kTrail) ||
           (buffer.markAt(c - 1) == kAnimation && buffer.markAt(c) == kTrail);
}

// Opens a position at `at` holding `code` with the current attributes.
void storeCharacter(MessageBuffer& buffer, int at, std::uint8_t code, ObjectMark mark) {
    // Opening the position moves the later text up by one. The caret is left to the caller.
    insertPositions(buffer, at, 1);
    const auto i = static_cast<std::size_t>(at);
    const CurrentAttributes& c = buffer.current;
    PositionArrays& t = buffer.text;
    t.chars[i] = code;
    // The current flash value is the flash bit or 0, so adding it to the colour sets the bit.
    buffer.setColourAt(at,
                       (buffer.isRgb() ? c.rgb : static_cast<std::uint32_t>(c.colour)) + c.flash);
    t.fontSlots[i] = static_cast<std::uint8_t>(c.fontSlot);
    t.aspects[i] = static_cast<std::uint8_t>(c.aspect);
    t.objectMarks[i] = mark;
    t.objectCodes[i] = 0;
    t.pageModes[i] = static_cast<std::uint8_t>(c.mode);
    t.pageSpeeds[i] = static_cast<std::uint8_t>(c.speed);
}

// The first position of the animation group at p: its lead breaks, else its placeholder.
int animationGroupStart(const MessageBuffer& buffer, int p) {
    while (p > 0 && buffer.markAt(p) == kTrail) --p;
    while (p > 0 && buffer.markAt(p - 1) == kLead) --p;
    // From a trail break the first loop goes back to the placeholder, and the second goes on over
    // the lead breaks. With two leads at 4 and 5, the placeholder at 6 and a trail at 7, p = 7
    // gives 4.
    return p;
}

// At most one placeholder is counted, so an animation directly behind this one is not taken along.
// The result is at least 1, so a deletion by this length removes something.
int animationGroupLength(const MessageBuffer& buffer, int start) {
    int n = 0;
    while (buffer.markAt(start + n) == kLead) ++n;
    if (buffer.markAt(start + n) == kAnimation) ++n;
    while (buffer.markAt(start + n) == kTrail) ++n;
    return std::max(n, 1);
}

// Removes the message being edited from the set and shows the one that takes its place.
void deleteCurrentMessage(EditorContext& context) {
    MessageBuffer& buffer = context.buffer;
    // deleteMessage returns the number of the message to show next, which is loaded before the
    // history starts afresh and the palettes are read from it.
    loadEdited(context, context.files.deleteMessage(buffer.currentMessage));
    startNewHistory(context);
    refreshAfterLoad(context, Refresh::Full);
}

void removeEmptiedHeader(EditorContext& context) {
    MessageBuffer& buffer = context.buffer;
    if (!buffer.headerMode || buffer.length > 0) return;
    context.files.removeHeader(buffer.currentMessage);
    showHeaderIcon(context, false);
}

// The result is the position of the break itself, not of the character after it, and 0 when no
// break comes before p.
int lineBreakBefore(const MessageBuffer& buffer, int p) {
    for (int j = p - 1; j >= 0; --j)
        if (isLineBreak(buffer.charAt(j))) return j;
    return 0;
}

int lineBreakAfter(const MessageBuffer& buffer, int p) {
    for (int j = p + 1; j < buffer.length; ++j)
        if (isLineBreak(buffer.charAt(j))) return j;
    return buffer.length;
}

// With a break at 7, p = 10 gives 8. Without one before p, the line starts at 0.
int lineStartOf(const MessageBuffer& buffer, int p) {
    const int up = lineBreakBefore(buffer, p);
    return up == 0 ? 0 : up + 1;
}

}  // namespace

bool hasSelection(const MessageBuffer& buffer) { return buffer.selAnchor != buffer.selEnd; }

// The anchor may lie behind the end, so the two are put in order and clamped: anchor 9 and end 4
// in a text of 7 give 4 to 7, with the high end not included.
TextRange selectionRange(const MessageBuffer& buffer) {
    return {std::clamp(std::min(buffer.selAnchor, buffer.selEnd), 0, buffer.length),
            std::clamp(std::max(buffer.selAnchor, buffer.selEnd), 0, buffer.length)};
}

Edit insertCharacter(EditorContext& context, int code, ObjectMark mark) {
    MessageBuffer& buffer = context.buffer;
    buffer.caret = std::clamp(buffer.caret, 0, buffer.length);
    // Only the low 8 bits of the code are kept, so 300 would be stored as 44.
    auto k = static_cast<std::uint8_t>(code);
    if (k == kAnimationPlaceholder) mark = ObjectMark::Animation;
    // A hard break is let through, which makes it possible to start a new line behind the
    // animation's page.
    if (k != kHardBreak && onAnimationPage(buffer)) return Edit::Refused;

    // What the character replaces goes first: an object after the selection then follows the
    // caret, and is kept apart from the new one as it is without a selection.
    if (hasSelection(buffer)) {
        // deleteSelection takes the snapshot itself, so the other branch takes one only when no
        // selection goes. Inside an object none is taken, because the next check refuses the
        // character.
        if (deleteSelection(context) == Edit::Refused) return Edit::Refused;
    } else if (!inside(context, buffer.caret)) {
        snapshot(context);
    }
    // This check waits until the selection is gone, since the deletion may have moved the caret.
    if (inside(context, buffer.caret)) return Edit::Refused;
    // The caret does not advance for the space, so the object character stored next at the same
    // place lands in front of it: new object, space, old object.
    if (separatesFromObject(context, mark) && buffer.length < kMaxTypedLength)
        storeCharacter(buffer, buffer.caret, ' ', ObjectMark::None);
    if (buffer.length >= kMaxTypedLength) return Edit::Refused;

    // Only plain characters are converted for this slot; characters of objects keep their code.
    if (buffer.current.fontSlot == kSlot5 && mark == ObjectMark::None) k = fiveRowCharacter(k);
    storeCharacter(buffer, buffer.caret, k, mark);
    ++buffer.caret;

    if (buffer.headerMode) showHeaderIcon(context, true);
    return Edit::Done;
}

// A new object character in front of an object is set apart from it by a space.
bool separatesFromObject(const EditorContext& context, ObjectMark mark) {
    // Being outside an object at the caret but inside at the next position means that an object
    // begins right here. A soft break at the caret already keeps the two apart, so no space is
    // needed.
    const MessageBuffer& buffer = context.buffer;
    return isTimeOrDate(mark) && buffer.charAt(buffer.caret) != kSoftBreak &&
           !inside(context, buffer.caret) && inside(context, buffer.caret + 1);
}

void deleteForward(EditorContext& context) {
    MessageBuffer& buffer = context.buffer;
    if (hasSelection(buffer)) {
        deleteSelection(context);
        removeEmptiedHeader(context);
        return;
    }
    // backspace at the start of the text arrives with caret -1; nothing lies before it to delete.
    if (buffer.caret < 0) {
        buffer.caret = 0;
        return;
    }
    // At the end of a text there is nothing to delete forward. In an empty message outside header
    // mode, the key deletes the message itself.
    if (buffer.caret >= buffer.length) {
        if (buffer.length == 0 && !buffer.headerMode) deleteCurrentMessage(context);
        return;
    }
    snapshot(context);
    int n = 1;
    const ObjectMark mark = buffer.markAt(buffer.caret);
    // Any position of the group will do: the caret moves to its start and the whole group goes,
    // breaks included.
    if (mark == kLead || mark == kAnimation || mark == kTrail) {
        buffer.caret = animationGroupStart(buffer, buffer.caret);
        n = animationGroupLength(buffer, buffer.caret);
    } else if (mark == kTime || mark == kDate) {
        // The whole object goes, with a soft break in front of it that belongs to no other object.
        int start = buffer.caret;
        while (start > 0 && buffer.markAt(start - 1) == mark) --start;
        n = 0;
        while (buffer.markAt(start + n) == mark) ++n;
        buffer.caret = start;
        const ObjectMark other = mark == kTime ? kDate : kTime;
        // With a time object at 10 to 14 and an unmarked soft break at 9, the caret goes to 9 and
        // n becomes 6. A soft break marked as part of a date stays with the date.
        if (buffer.charAt(start - 1) == kSoftBreak && buffer.markAt(start - 1) != other) {
            buffer.caret = start - 1;
            ++n;
        }
    }
    if (buffer.charAt(buffer.caret) == kDeletesTwo) {
        context.reports.maintenanceValue("Internal message", 1);
        n = 2;
    }
    deletePositions(buffer, buffer.caret, n);
    // A line break gone joins two lines: the caret's line may now be another.
    buffer.current.justify = justificationAt(buffer, buffer.caret);
    showJustification(context);
    rewrap(context);
    invalidateSurface(context);
    removeEmptiedHeader(context);
}

void backspace(EditorContext& context) {
    MessageBuffer& buffer = context.buffer;
    const int k = buffer.caret;
    buffer.caret = k - 1;
    // With the caret right before an object and its soft break at k - 1, the step is two
    // positions: for k = 10 the character at 8 goes and the break at 9 stays with the object.
    const ObjectMark mark = buffer.markAt(k);
    if ((mark == kTime || mark == kDate) && buffer.charAt(k - 1) == kSoftBreak)
        buffer.caret = k - 2;
    // With a selection, deleteForward removes that instead and sets the caret to its low end, so
    // the step back has no effect on the result.
    deleteForward(context);
    // A backspace that empties a message, or one pressed in an empty message, deletes it.
    if (buffer.length == 0 && !buffer.headerMode) deleteCurrentMessage(context);
    invalidateSurface(context);
}

Edit deleteSelection(EditorContext& context) {
    MessageBuffer& buffer = context.buffer;
    const TextRange s = selectionRange(buffer);
    // Whole objects within the range may go, but neither end may cut one in two. Checking before
    // the snapshot means that a refusal adds no undo step.
    if (inside(context, s.low) || inside(context, s.high)) return Edit::Refused;
    snapshot(context);
    deletePositions(buffer, s.low, s.high - s.low);
    // Both ends of the selection must move with the caret, or they would still point at text that
    // is gone.
    buffer.caret = buffer.selAnchor = buffer.selEnd = s.low;
    rewrap(context);
    invalidateSurface(context);
    return Edit::Done;
}

void copySelection(EditorContext& context) {
    MessageBuffer& buffer = context.buffer;
    snapshot(context);
    const TextRange s = selectionRange(buffer);
    Clipboard& clip = buffer.clipboard;
    // A selection longer than the clipboard is cut off at kClipboardSize, and copying without a
    // selection leaves the clipboard empty.
    clip.count = std::min(s.high - s.low, kClipboardSize);
    for (int i = 0; i < clip.count; ++i) {
        const auto from = static_cast<std::size_t>(s.low + i);
        const auto to = static_cast<std::size_t>(i);
        clip.chars[to] = buffer.text.chars[from];
        clip.colours[to] = buffer.colourAt(s.low + i);
        clip.fontSlots[to] = buffer.text.fontSlots[from];
        clip.aspects[to] = buffer.text.aspects[from];
        clip.objectCodes[to] = buffer.text.objectCodes[from];
        clip.justify[to] = buffer.text.lineJustify[from];
    }
}

Edit cutSelection(EditorContext& context) {
    MessageBuffer& buffer = context.buffer;
    const TextRange s = selectionRange(buffer);
    // The check comes before the copy, so a refused cut leaves the clipboard as it was.
    if (inside(context, s.low) || inside(context, s.high)) return Edit::Refused;
    snapshot(context);
    copySelection(context);
    // Only what the clipboard took goes; the rest of a longer selection stays.
    deletePositions(buffer, s.low, buffer.clipboard.count);
    buffer.caret = buffer.selAnchor = buffer.selEnd = s.low;
    rewrap(context);
    invalidateSurface(context);
    return Edit::Done;
}

void paste(EditorContext& context) {
    MessageBuffer& buffer = context.buffer;
    snapshot(context);
    if (hasSelection(buffer) && deleteSelection(context) == Edit::Refused) return;
    // Pasting into a time or date object would split it, as typing there would.
    buffer.caret = std::clamp(buffer.caret, 0, buffer.length);
    if (inside(context, buffer.caret)) return;
    const Clipboard& clip = buffer.clipboard;
    // The clipboard goes in whole or not at all, and the text stays below kMaxTypedLength.
    if (buffer.length + clip.count < kMaxTypedLength) {
        const int at = buffer.caret;
        const bool atLineStart = at == 0 || isLineBreak(buffer.charAt(at - 1));
        insertPositions(buffer, at, clip.count);
        int to = at;
        // This is where the pasted line now being copied begins; it moves on past each break.
        int lineStart = at;
        for (int i = 0; i < clip.count; ++i) {
            const auto from = static_cast<std::size_t>(i);
            const auto p = static_cast<std::size_t>(to);
            buffer.text.chars[p] = clip.chars[from];
            buffer.setColourAt(to, clip.colours[from]);
            buffer.text.fontSlots[p] = clip.fontSlots[from];
            buffer.text.aspects[p] = clip.aspects[from];
            buffer.text.objectCodes[p] = clip.objectCodes[from];
            // The clipboard keeps no object marks: pasted text joins no object around it, and a
            // pasted animation placeholder keeps the mark every placeholder has.
            buffer.text.objectMarks[p] =
                clip.chars[from] == kAnimationPlaceholder ? kAnimation : ObjectMark::None;
            // A whole line pasted keeps its alignment; the start of one joins the line it lands
            // in, and so does the end (insertPositions gave it that line's).
            if (isLineBreak(clip.chars[from])) {
                // Pasting ab, break, cd, break, e at 10 in the middle of a line puts breaks at 12
                // and 15. Positions 10 to 12 keep the alignment of the line they join, 13 to 15
                // get their own, and e stays with the line it lands in.
                if (lineStart > at || atLineStart)
                    std::fill(buffer.text.lineJustify.begin() + lineStart,
                              buffer.text.lineJustify.begin() + to + 1, clip.justify[from]);
                lineStart = to + 1;
            }
            ++to;
        }
        buffer.caret = to;
    }
    if (buffer.headerMode) showHeaderIcon(context, true);
    rewrap(context);
    invalidateSurface(context);
}

void undo(EditorContext& context, UndoDirection direction) {
    MessageBuffer& buffer = context.buffer;
    const bool moved = direction == UndoDirection::Back ? context.history.undo(buffer)
                                                        : context.history.redo(buffer);
    // With no step left in that direction the buffer is unchanged, so there is nothing to refresh
    // or paint.
    if (!moved) return;
    refreshFromCaret(context);
    invalidateSurface(context);
}

void moveCaret(EditorContext& context, CaretMove move) {
    MessageBuffer& buffer = context.buffer;
    const int old = std::clamp(buffer.caret, 0, buffer.length);
    // End belongs to neither direction, so the early return below does not apply to it.
    const bool backward = move == CaretMove::Left || move == CaretMove::Up ||
                          move == CaretMove::Home || move == CaretMove::PageUp;
    const bool forward =
        move == CaretMove::Right || move == CaretMove::Down || move == CaretMove::PageDown;
    if ((backward && old == 0) || (forward && old == buffer.length)) return;

    const bool shift = context.keys.shift;
    if (move == CaretMove::Left || move == CaretMove::Right) {
        buffer.caret = old + (move == CaretMove::Left ? -1 : 1);
        // With Shift and a selection the anchor stays: anchor 5 and caret 7 moved right select 5
        // to 8.
        if (!shift || !hasSelection(buffer)) buffer.selAnchor = old;
        buffer.selEnd = buffer.caret;
    } else {
        // The anchor has to be set before the caret moves; the other end follows after the move.
        if (shift && !hasSelection(buffer)) buffer.selAnchor = old;
        // A pitch of at least 1 keeps the division below from dividing by zero.
        const int pitch =
            std::max(scaled(context.render.layout.linePitch, context.render.zoom.scale), 1);
        // A height of 750 with pitch 60 gives 10 lines. When the height is 150 or less no line is
        // left, and the page keys leave the caret where it is.
        const int lines = (context.surface.height - 150) / pitch;
        switch (move) {
            case CaretMove::Up:
                // Up and Down go from break to break and keep no column: with breaks at 7 and 15,
                // caret 10 goes up to 7 or down to 15.
                buffer.caret = lineBreakBefore(buffer, old);
                break;
            case CaretMove::Down:
                buffer.caret = lineBreakAfter(buffer, old);
                break;
            case CaretMove::Home:
                buffer.caret = lineStartOf(buffer, old);
                break;
            case CaretMove::End: {
                // The caret stops on the break that ends the line, so typing there still adds to
                // the same line.
                int p = lineStartOf(buffer, old);
                while (p < buffer.length && !isLineBreak(buffer.charAt(p))) ++p;
                buffer.caret = p;
                break;
            }
            case CaretMove::PageUp:
                for (int i = 0; i < lines && buffer.caret > 0; ++i)
                    buffer.caret = lineBreakBefore(buffer, buffer.caret);
                break;
            case CaretMove::PageDown:
                for (int i = 0; i < lines && buffer.caret < buffer.length; ++i)
                    buffer.caret = lineBreakAfter(buffer, buffer.caret);
                break;
            default:
                break;
        }
        if (shift) buffer.selEnd = buffer.caret;
    }
    // The attributes follow the caret, so text typed after a move matches the character before it.
    refreshFromCaret(context);
    invalidateSurface(context);
}

}  // namespace signcast
