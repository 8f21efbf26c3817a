#pragma once

// The texts of the window the editor opens where there is no workspace, in the five languages.
// %1, %2, ... stand for what the window fills in.

#include <string_view>

#include "texts/texts.h"

namespace signcast {

enum class StartText {
    Title,
    Intro,
    OpenGroup,
    Open,
    ChooseFolder,
    MakeGroup,
    Folder,
    Browse,
    Model,
    Link,
    Network,
    Serial,
    Usb,
    Demo,
    Make,
    Quit,
    NoEditorIni,  // %1 the folder
    NotMade,      // %1 why
    NotAddress,   // %1 what was typed
    NoSerial,
    NotUsbIds,
    Dots,  // %1 columns, %2 rows, %3 the profile's own note
};

std::string_view startText(Language language, StartText text);

}  // namespace signcast
