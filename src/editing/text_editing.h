#pragma once

// The operations that change the text or move in it: insert, delete forward, backspace, the
// selection, the clipboard, undo and redo, and the caret movements. They keep time and date
// objects and animations whole and the text within its capacity.

#include <cstdint>

#include "editing/editor_context.h"

namespace signcast {

// A code that is deleted together with the character after it.
inline constexpr std::uint8_t kDeletesTwo = 255;

enum class Edit { Done, Refused };

// Inserts `code` at the caret with the current attributes; refused on an animation's page of the
// two-line layout, inside a time or date object and when the text is full. The caller wraps and
// repaints.
Edit insertCharacter(EditorContext& context, int code, ObjectMark mark);
// Whether an object character with `mark` typed at the caret is first set apart by a space from
// the object that starts there.
bool separatesFromObject(const EditorContext& context, ObjectMark mark);
void deleteForward(EditorContext& context);
void backspace(EditorContext& context);
// Refused when either end of the selection lies inside a time or date object.
Edit deleteSelection(EditorContext& context);
void copySelection(EditorContext& context);
Edit cutSelection(EditorContext& context);
void paste(EditorContext& context);
// Back or forward one step of the undo history, with the palettes following the caret.
enum class UndoDirection { Back, Forward };
void undo(EditorContext& context, UndoDirection direction);

enum class CaretMove { Left, Right, Up, Down, Home, End, PageUp, PageDown };
void moveCaret(EditorContext& context, CaretMove move);

bool hasSelection(const MessageBuffer& buffer);

// The selected positions low..high-1, within the text.
struct TextRange {
    int low = 0;
    int high = 0;
};
TextRange selectionRange(const MessageBuffer& buffer);

}  // namespace signcast
