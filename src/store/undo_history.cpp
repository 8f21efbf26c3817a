#include "store/undo_history.h"

#include <algorithm>

namespace signcast {
namespace {

// Calls `each(from, to)` for every per-position array a step keeps: the active colour array
// only.
template <typename From, typename To, typename Each>
void forEachArray(const MessageBuffer& b, From& from, To& to, Each each) {
    each(from.chars, to.chars);
    if (b.isRgb())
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

void keep(const MessageBuffer& b, UndoSnapshot& step) {
    const std::ptrdiff_t end = kept(b.length);
    forEachArray(b, b.text, step.arrays, [end](const auto& from, auto& to) {
        std::copy(from.begin(), from.begin() + end, to.begin());
    });
    step.caret = b.caret;
    step.length = b.length;
}

void restore(MessageBuffer& b, const UndoSnapshot& step) {
    b.length = std::clamp(step.length, 0, kMaxTypedLength);
    const std::ptrdiff_t end = kept(b.length);
    forEachArray(b, step.arrays, b.text, [end](const auto& from, auto& to) {
        std::copy(from.begin(), from.begin() + end, to.begin());
    });
    b.text.chars[static_cast<std::size_t>(b.length)] = 0;
    b.caret = std::clamp(step.caret, 0, b.length);
    b.selAnchor = b.selEnd = b.caret;
}

bool sameText(const MessageBuffer& b, const UndoSnapshot& step) {
    if (step.length != b.length) return false;
    const std::ptrdiff_t end = kept(b.length);
    bool same = true;
    forEachArray(b, b.text, step.arrays, [&](const auto& ours, const auto& theirs) {
        same = same && std::equal(ours.begin(), ours.begin() + end, theirs.begin());
    });
    return same;
}

}  // namespace

UndoSnapshot& UndoHistory::step(int index) {
    return (*steps_)[static_cast<std::size_t>((oldest_ + index) % (kUndoSteps + 1))];
}

void UndoHistory::record(const MessageBuffer& b) {
    settle(b);
    if (!steps_) steps_ = std::make_unique<std::array<UndoSnapshot, kUndoSteps + 1>>();
    keep(b, step(cursor_));
    pending_ = true;
}

void UndoHistory::settle(const MessageBuffer& b) {
    if (!pending_) return;
    pending_ = false;
    if (sameText(b, step(cursor_))) return;
    if (cursor_ == kUndoSteps) {
        oldest_ = (oldest_ + 1) % (kUndoSteps + 1);
        --cursor_;
    }
    kept_ = ++cursor_;
}

bool UndoHistory::undo(MessageBuffer& b) {
    settle(b);
    if (cursor_ == 0) return false;
    keep(b, step(cursor_));
    kept_ = std::max(kept_, cursor_ + 1);
    restore(b, step(--cursor_));
    return true;
}

bool UndoHistory::redo(MessageBuffer& b) {
    settle(b);
    if (cursor_ + 1 >= kept_) return false;
    restore(b, step(++cursor_));
    return true;
}

void UndoHistory::clear() {
    oldest_ = cursor_ = kept_ = 0;
    pending_ = false;
}

}  // namespace signcast
