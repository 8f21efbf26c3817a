#pragma once

// The attribute commands: colour, flash, font and aspect, font size, zoom, display mode, speed
// and justification applied to the selection, the object insertions (time, date, animations),
// the message's On/Off flag and the header switch.

#include "editing/editor_state.h"
#include "editing/text_editing.h"
#include "settings/animation_palette.h"

namespace signcast {

// The selected characters, one earlier when a hard line break stands just before them, widened
// to whole time and date objects.
TextRange characterRange(const EditorState& state);

// `currentColour` (palette profiles) or `currentRgb` (RGB profiles) over the character range.
void applyColour(EditorState& state);
// Toggles `currentFlash` and applies it to the character range, or to the character before the
// caret when nothing is selected.
void toggleFlash(EditorState& state);
// `currentFontSlot` and `currentAspect` over `range`; the 5-row font takes capitals only.
void applyFontAndAspect(EditorState& state, TextRange range);
// A size code chosen in the font-size list; a header and a message with a header keep to the
// 5- and 7-row sizes.
void chooseFontSize(EditorState& state, int size);
void setZoom(EditorState& state, int index);
void chooseMode(EditorState& state, int mode);
void chooseSpeed(EditorState& state, int speed);
// 1 left, 0 centred.
void setJustification(EditorState& state, int justify);

void insertTime(EditorState& state);
void insertDate(EditorState& state);
// Entry 0..15 of the animation palette other than 9 (time) and 10 (date).
void insertAnimation(EditorState& state, int entry);

void toggleMessageOff(EditorState& state);

enum class Switch { Done, Failed };
// Both save what was edited first; when that cannot be saved the mode stays as it was.
Switch enterHeaderMode(EditorState& state);
Switch leaveHeaderMode(EditorState& state);

}  // namespace signcast
