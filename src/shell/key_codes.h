#pragma once

// Qt key events in the terms the editor's keyboard map takes: virtual key numbers for the keys
// that are commands or states, and Windows-1252 character codes for what the keys type.

#include <QKeyEvent>

#include "editing/key_commands.h"
#include "platform/fixed_list.h"

namespace signcast {

// The virtual key number of a key: letters and digits as their capital ASCII code, Page Up ..
// Delete 33..46, Shift 16, Ctrl 17, F1, F5 and F6 112, 116 and 117, Num Lock 144; any other key
// gives kVirtualOther.
int virtualKey(const QKeyEvent& event);

// The character codes the key types: its text through the Windows-1252 code page (characters
// outside it type nothing), Ctrl with a letter 1..26, Enter 13, Backspace 8. The navigation keys
// (virtual keys 33..46) type nothing here; they reach the editor as key-downs.
FixedList<int, 8> characterCodes(const QKeyEvent& event);

}  // namespace signcast
