#pragma once

// The keyboard command map: every key code, and every character that an object command types,
// goes through one dispatcher that maps it through the key map of Editor.ini and either runs an
// editing command or types it.

#include <optional>

#include "editing/control_numbers.h"
#include "editing/editor_context.h"

namespace signcast {

// Virtual key numbers, as the windows report the keys that are commands or states.
inline constexpr int kVirtualShift = 16;
inline constexpr int kVirtualCtrl = 17;
inline constexpr int kVirtualPageUp = 33;  // Page Up .. Delete type key codes 161..174
inline constexpr int kVirtualDelete = 46;
inline constexpr int kVirtualF1 = 112;
inline constexpr int kVirtualF5 = 116;
inline constexpr int kVirtualF6 = 117;
inline constexpr int kVirtualNumLock = 144;
inline constexpr int kVirtualOther = 255;  // a key with no number of its own

// Key codes that are commands. Virtual keys 33..46 arrive as 161..174.
inline constexpr int kKeySelectAll = 1;
inline constexpr int kKeyCopy = 3;
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyPaste = 22;
inline constexpr int kKeyCut = 24;
inline constexpr int kKeyRedo = 25;  // Ctrl+Y; Shift+Ctrl+Z redoes too
inline constexpr int kKeyUndo = 26;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeyPageUp = 161;
inline constexpr int kKeyPageDown = 162;
inline constexpr int kKeyEnd = 163;
inline constexpr int kKeyHome = 164;
inline constexpr int kKeyLeft = 165;
inline constexpr int kKeyUp = 166;
inline constexpr int kKeyRight = 167;
inline constexpr int kKeyDown = 168;
inline constexpr int kKeyDelete = 174;
inline constexpr int kVirtualKeyOffset = 128;

enum class Redraw { No, Yes };

// Runs the command of key code `code` (after the key map), or types it with object mark `mark`.
// With `Redraw::Yes` the text is wrapped and painted and the caret kept in view; the palettes
// follow the caret either way.
void dispatchKey(EditorContext& context, int code, ObjectMark mark, Redraw redraw);

// Paints what is stale and scrolls until the caret shows in the edit surface.
void keepCaretVisible(EditorContext& context);

// A key from the keyboard: no object mark, redrawn.
inline void typeKey(EditorContext& context, int code) {
    dispatchKey(context, code, ObjectMark::None, Redraw::Yes);
}

// The function keys are accelerators: each runs a command, with or without Shift held, and
// types nothing. Other keys have none.
std::optional<Control> acceleratorCommand(int virtualKey, bool shift);

// The hidden maintenance keys, pressed one after another: Ctrl then Num Lock shows the maintenance
// dump of the buffer, and so does Num Lock once more; Ctrl, Shift, Num Lock shows the credits.
enum class HiddenKey { None, MaintenanceDump, Credits };

// Takes the key-down of `virtualKey` into the keys pressed last: what it completes.
HiddenKey hiddenKeyPressed(KeyState& keys, int virtualKey);

}  // namespace signcast
