#pragma once

// The texts about where the sign stands: the status line's account of the sign search and of
// the last send, and what the progress window says while the editor waits for the sign, in the
// five languages.

#include <string_view>

#include "texts/texts.h"

namespace signcast {

enum class SignText {
    FoundAt,         // %1 where the sign answered: an address and port, "COM 3" or "USB"
    NotFound,        // a click on it searches again
    NoSearch,        // COM 0, or a profile whose sign is never searched for
    AllSentAt,       // %1 the time
    MessageSentAt,   // %1 the time
    SendFailedAt,    // %1 the time
    WaitingForSign,  // %1 where the sign is
    SendAtChanges,   // the setting: the editor sends at the programme's change times
    NextSendAt,      // %1 the day and time of the next change
};

std::string_view signText(Language language, SignText text);

}  // namespace signcast
