#pragma once

// The undo history of the message or header being edited: up to 100 steps back, and forward
// again over the steps just undone. A step holds what one undo puts back: every per-position
// array, the caret and the length. The steps live in one block made at the first edit, so
// editing allocates nothing per keystroke.

#include <array>
#include <cstddef>
#include <memory>

#include "store/message_buffer.h"

namespace signcast {

inline constexpr int kUndoSteps = 100;

// What one undo step puts back.
struct UndoSnapshot {
    PositionArrays arrays;
    int caret = 0;
    int length = 0;
};

class UndoHistory {
public:
    // Keeps the buffer as it is before an edit. The step counts, and drops the steps ahead,
    // once the buffer is found changed; an edit that was refused or changed nothing leaves the
    // history as it was.
    void record(const MessageBuffer& buffer);
    // Back one step; false when there is none.
    bool undo(MessageBuffer& buffer);
    // Forward again over a step undone; false when there is none.
    bool redo(MessageBuffer& buffer);
    // Another message or the header is being edited: its edits start from here.
    void clear();

    // What the history holds in memory once a message has been edited, whatever its length.
    static constexpr std::size_t kMemoryBytes = sizeof(std::array<UndoSnapshot, kUndoSteps + 1>);

private:
    // Ring slot of the step at `index` (0 the oldest kept).
    UndoSnapshot& step(int index);
    // Counts the step recorded last when the buffer has changed since.
    void settle(const MessageBuffer& buffer);

    // Steps 0..cursor_-1 lie behind the buffer and cursor_+1..kept_-1 ahead of it. Slot cursor_
    // is the buffer's own place: the state before the edit under way while `pending_`, the
    // buffer as an undo left it otherwise.
    std::unique_ptr<std::array<UndoSnapshot, kUndoSteps + 1>> steps_;
    int oldest_ = 0;
    int cursor_ = 0;
    int kept_ = 0;
    bool pending_ = false;
};

}  // namespace signcast
