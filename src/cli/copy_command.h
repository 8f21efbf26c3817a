#pragma once

// `copy N --to DIR [--as M] [--strict] [--fit]`: a message and its header into another
// workspace, adapted to its sign.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workspace/message_copy.h"

namespace signcast {

struct CopyCommand {
    CopyRequest request;
    std::filesystem::path target;  // as given
};

// `args` follow the command's name; nothing when they do not form a request, `wrong` naming why.
std::optional<CopyCommand> parseCopyCommand(const std::vector<std::string_view>& args,
                                            std::string& wrong);

// Copies from the workspace of `from`; the target is relative to `startFolder`. Says each
// mapping on stderr, one a line, and returns the exit status.
int runCopy(SignWorkspace from, MessageBuffer& scratch, Reports& reports,
            const CopyCommand& command, const std::filesystem::path& startFolder);

}  // namespace signcast
