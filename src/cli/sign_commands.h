#pragma once

// `signcast-cli send (--all | --one N)` and `signcast-cli find-sign`: the sign search of the
// editor's start-up over the configured link, then the send or the time format.

#include "cli/transmission_command.h"
#include "settings/settings.h"
#include "store/message_buffer.h"
#include "store/message_files.h"
#include "texts/ui.h"

namespace signcast {

// Searches the sign, then sends like Send All or Preview. Returns the exit status: 0 only when the
// sign took the transmission and nothing was reported on the way.
int runSend(const Settings& settings, MessageBuffer& buffer, MessageFiles& files, Ui& ui,
            const TransmissionRequest& request);

// Searches the sign, says where it answered and gives it the time format.
int runFindSign(const Settings& settings, Ui& ui);

}  // namespace signcast
