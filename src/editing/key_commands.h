#pragma once

// The keyboard command map: every key code, and every character that an object command types,
// goes through one dispatcher that maps it through the key map of Editor.ini and either runs an
// editing command or types it.

#include "editing/editor_state.h"

namespace signcast {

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
void dispatchKey(EditorState& state, int code, ObjectMark mark, Redraw redraw);

// Paints what is stale and scrolls until the caret shows in the edit surface.
void keepCaretVisible(EditorState& state);

// A key from the keyboard: no object mark, redrawn.
inline void typeKey(EditorState& state, int code) {
    dispatchKey(state, code, ObjectMark::None, Redraw::Yes);
}

}  // namespace signcast
