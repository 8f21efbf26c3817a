#pragma once

// The texts of copying a message into another workspace, in the five languages.

#include <string_view>

#include "texts/texts.h"

namespace signcast {

enum class CopyText {
    MenuEntry,      // the message bar's menu
    OtherFolder,    // after the recent workspaces
    Caption,        // of the boxes
    Replace,        // %1 the workspace, %2 the message number
    Copied,         // %1 the message number, %2 the workspace, %3 its number there
    Changes,        // before the changes, one a line
    NotCopied,      // %1 why
    SameWorkspace,  // the workspace being edited was chosen
};

std::string_view copyText(Language language, CopyText text);

}  // namespace signcast
