#pragma once

// The attribute commands: colour, flash, font and aspect, font size, zoom, display mode, speed
// and justification applied to the selection, the object insertions (time, date, animations),
// the message's On/Off flag and the header switch.

#include "editing/editor_context.h"
#include "editing/text_editing.h"
#include "settings/animation_palette.h"

namespace signcast {

// The selected characters, one earlier when a hard line break stands just before them, widened
// to whole time and date objects.
TextRange characterRange(const EditorContext& context);

// `currentColour` (palette profiles) or `currentRgb` (RGB profiles) over the character range.
void applyColour(EditorContext& context);
// Toggles `currentFlash` and applies it to the character range, or to the character before the
// caret when nothing is selected.
void toggleFlash(EditorContext& context);
// `currentFontSlot` and `currentAspect` over `range`; the 5-row font takes capitals only.
void applyFontAndAspect(EditorContext& context, TextRange range);
// A size code chosen in the font-size list; a header and a message with a header keep to the
// 5- and 7-row sizes.
void chooseFontSize(EditorContext& context, int size);
void setZoom(EditorContext& context, int index);
void chooseMode(EditorContext& context, int mode);
void chooseSpeed(EditorContext& context, int speed);
// 1 left, 0 centred.
void setJustification(EditorContext& context, int justify);

void insertTime(EditorContext& context);
void insertDate(EditorContext& context);
// Entry 0..15 of the animation palette other than 9 (time) and 10 (date).
void insertAnimation(EditorContext& context, int entry);

void toggleMessageOff(EditorContext& context);

enum class Switch { Done, Failed };
// Both save what was edited first; when that cannot be saved the mode stays as it was.
Switch enterHeaderMode(EditorContext& context);
Switch leaveHeaderMode(EditorContext& context);

}  // namespace signcast
