#pragma once

// `signcast-cli send (--all | --one N)` and `signcast-cli find-sign`: the sign search of the
// editor's start-up over the configured link, then the send or the time format.

#include <filesystem>
#include <string>

#include "cli/transmission_command.h"
#include "workspace/opened_workspace.h"

namespace signcast {

// Searches the sign of `workspace`, then sends like Send All or Preview, each message filled by
// `fill`. Returns the exit status: 0 only when the sign took the transmission and nothing was
// reported on the way; `place` is then where the sign answered.
int runSend(OpenedWorkspace& workspace, const TransmissionRequest& request, MessageFill& fill,
            std::string& place);

// Searches the sign of `workspace`, says where it answered and gives it the time format.
int runFindSign(OpenedWorkspace& workspace);

}  // namespace signcast
