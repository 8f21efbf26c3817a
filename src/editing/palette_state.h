#pragma once

// Keeping the palettes in step with the buffer: after the caret moves, and after a message or
// header is loaded.

#include "editing/editor_context.h"

namespace signcast {

// The current attributes become those of the character before the caret (the first character
// when the caret is at 0), and the palettes show them.
void refreshFromCaret(EditorContext& context);

// After a load: `Full` also scrolls to the top, takes the attributes of the first character,
// shows the first page's mode and speed and wraps the text. Both put the caret at 0.
enum class Refresh { Plain, Full };
void refreshAfterLoad(EditorContext& context, Refresh kind);

// The header button shows whether the message being edited has a header.
void showHeaderIcon(EditorContext& context, bool hasHeader);
void showJustification(EditorContext& context);

// The size code that the font-size list shows for a font slot, and the fancy slot of a size.
int sizeCodeOfSlot(int slot);
int fancySlotOfSize(int size);

}  // namespace signcast
