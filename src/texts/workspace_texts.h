#pragma once

// The texts of the boxes about a damaged workspace (files that cannot be read or written, bytes
// a file must not hold) and of the sign search's Cancel button, in the five languages.

#include <initializer_list>
#include <string>
#include <string_view>

#include "texts/texts.h"

namespace signcast {

enum class WorkspaceText {
    FileError,           // the caption of the file boxes
    CannotRead,          // %1 file name, %2 reason
    UnreadableKept,      // %1 file name
    ControlCodes,        // %1 file name, %2 how many
    CloseWithoutSaving,  // Yes closes, No keeps the window open
    SettingsNotSaved,    // %1 file name, %2 reason
    Cancel,
};

std::string_view workspaceText(Language language, WorkspaceText text);

// The text with %1, %2, ... replaced by the arguments in order.
std::string filled(std::string_view text, std::initializer_list<std::string_view> arguments);

}  // namespace signcast
