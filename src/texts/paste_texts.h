#pragma once

// The texts of the boxes about text pasted from other programs, and typed characters the sign
// keeps otherwise, in the five languages.

#include <string_view>

#include "texts/texts.h"

namespace signcast {

enum class PasteText {
    Caption,
    Replaced,  // %1 the replacements, "ł -> l, щ -> shch"
    Refused,   // %1 the character, %2 its position in the pasted text
    TypedCaption,
    TypedReplaced,  // %1 the replacement, "þ -> th"
};

std::string_view pasteText(Language language, PasteText text);

}  // namespace signcast
