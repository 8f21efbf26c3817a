/*
 * Keeps whole copies of the edited buffer in a ring and puts them back. Callers record just before
 * an edit; whether that edit counts is decided later, when the next record, undo or redo compares
 * the buffer with the copy. Keeping, restoring and comparing share one walk over the arrays, so an
 * array added there is covered by all three. The walk picks the colour array by the buffer's
 * present isRgb(), which must be the same when a step is kept and when it is restored.
 */
#include "store/undo_history.h"

#include <algorithm>

namespace signcast {
namespace {

// Calls `each(from, to)` for every per-position array a step keeps: the active colour array
// only.
template <typename From, typename To, typename Each>
void forEachArray(const MessageBuffer& buffer, From& from, To& to, Each each) {
    each(from.chars, to.chars);
    if (buffer.isRgb())
        each(from.rgbColours, to.rgbColours);
    else
        each(from.colours, to.colours);
    each(from.fontSlots, to.fontSlots);
    each(from.aspects, to.aspects);
    each(from.objectMarks, to.objectMarks);
    each(from.objectCodes, to.objectCodes);
    each(from.pageModes, to.pageModes);
    each(from.pageSpeeds, to.pageSpeeds);
    each(from.lineJustify, to.lineJustify);
}

// The text and its terminator, whose position carries the last line's alignment.
std::ptrdiff_t kept(int length) { return std::clamp(length + 1, 0, kPositions); }

void keep(const MessageBuffer& buffer, UndoSnapshot& step) {
    const std::ptrdiff_t end = kept(buffer.length);
    forEachArray(buffer, buffer.text, step.arrays, [end](const auto& from, auto& to) {
        std::copy(from.begin(), from.begin() + end, to.begin());
    });
    step.caret = buffer.caret;
    step.length = buffer.length;
}

void restore(MessageBuffer& buffer, const UndoSnapshot& step) {
    buffer.length = std::clamp(step.length, 0, kMaxTypedLength);
    const std::ptrdiff_t end = kept(buffer.length);
    forEachArray(buffer, step.arrays, buffer.text, [end](const auto& from, auto& to) {
        std::copy(from.begin(), from.begin() + end, to.begin());
    });
    buffer.text.chars[static_cast<std::size_t>(buffer.length)] = 0;
    buffer.caret = std::clamp(step.caret, 0, buffer.length);
    buffer.selAnchor = buffer.selEnd = buffer.caret;
}

// The caret is not compared, so an edit that only moved it adds no step.
bool sameText(const MessageBuffer& buffer, const UndoSnapshot& step) {
    if (step.length != buffer.length) return false;
    const std::ptrdiff_t end = kept(buffer.length);
    bool same = true;
    forEachArray(buffer, buffer.text, step.arrays, [&](const auto& ours, const auto& theirs) {
        same = same && std::equal(ours.begin(), ours.begin() + end, theirs.begin());
    });
    return same;
}

}  // namespace

UndoSnapshot& UndoHistory::step(int index) {
    return (*steps_)[static_cast<std::size_t>((oldest_ + index) % (kUndoSteps + 1))];
}

void UndoHistory::record(const MessageBuffer& buffer) {
    settle(buffer);
    if (!steps_) steps_ = std::make_unique<std::array<UndoSnapshot, kUndoSteps + 1>>();
    keep(buffer, step(cursor_));
    pending_ = true;
}

void UndoHistory::settle(const MessageBuffer& buffer) {
    if (!pending_) return;
    pending_ = false;
    if (sameText(buffer, step(cursor_))) return;
    // At 100 steps the ring is full. Moving oldest_ on by one turns the step just recorded from
    // index 100 into 99, and the increment below then points cursor_ at the slot of the dropped
    // step.
    if (cursor_ == kUndoSteps) {
        oldest_ = (oldest_ + 1) % (kUndoSteps + 1);
        --cursor_;
    }
    kept_ = ++cursor_;
}

bool UndoHistory::undo(MessageBuffer& buffer) {
    settle(buffer);
    // A cursor_ above 0 means a step was recorded, so steps_ exists from here on.
    if (cursor_ == 0) return false;
    // The buffer goes into its own slot first, so that redo can bring it back. After one edit
    // cursor_ and kept_ are both 1: this fills slot 1, kept_ becomes 2 and cursor_ drops to 0. One
    // redo is then possible; a second stops at 1 + 1 >= 2.
    keep(buffer, step(cursor_));
    kept_ = std::max(kept_, cursor_ + 1);
    restore(buffer, step(--cursor_));
    return true;
}

bool UndoHistory::redo(MessageBuffer& buffer) {
    settle(buffer);
    if (cursor_ + 1 >= kept_) return false;
    restore(buffer, step(++cursor_));
    return true;
}

void UndoHistory::clear() {
    oldest_ = cursor_ = kept_ = 0;
    pending_ = false;
}

}  // namespace signcast
