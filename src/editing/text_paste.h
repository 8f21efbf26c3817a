#pragma once

// Text pasted from other programs: brought to the sign's code page (other alphabets
// transliterated, the user told once what was replaced) and typed at the caret with the current
// attributes, as one undo step. Text holding a character the sign has no form for pastes nothing.

#include <string>
#include <string_view>

#include "editing/editor_context.h"

namespace signcast {

enum class PasteResult { Pasted, Refused };

PasteResult pasteText(EditorContext& context, std::string_view utf8);

// What the editor's own clipboard holds, as text for other programs (UTF-8, lines ended by \n).
std::string clipboardText(const MessageBuffer& buffer);

}  // namespace signcast
