#pragma once

// The palette commands by control number: every button and list of the bars and pop-up
// palettes runs here, as does the help accelerator, so a click, a key and a test run the same
// code.

#include "editing/editor_context.h"

namespace signcast {

// What the windows do after a command, besides reading the palette state.
struct CommandEffects {
    bool focusToMainWindow = false;  // give the keyboard back to the main window
    bool openHelp = false;
    bool openPlayWindow = false;  // Editor::playedTransmission() holds what to play
    bool openRunsDialog = false;  // for the current message
};

// Runs the command of control `number`. The lists apply the value the palette state holds for
// them (`fontSizeValue`, `modeValue`, `speedValue`, `zoomIndex`). Unknown, hidden and disabled
// controls do nothing.
CommandEffects runCommand(EditorContext& context, int number);

// Builds what Play All builds, with `filter` choosing what is due in place of the editor's own.
void buildPlayAll(EditorContext& context, RunFilter* filter);

// Send All at a change time of the programme, with no one at the computer: what it left out and
// how it went are on the status line, even when the send never reached the link.
void sendAllOnSchedule(EditorContext& context);

// The colour of RGB colour button 1094 + i as stored (0x00BBGGRR), or an effect value 9..12.
// 0 for a button without a colour.
std::uint32_t rgbButtonColour(int i);

// Whether control `number` can be used: what the profile offers and what the state allows.
bool controlEnabled(const EditorContext& context, int number);

}  // namespace signcast
