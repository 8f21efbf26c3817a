#pragma once

// `signcast-cli runs N [RULE... | --none]` and `signcast-cli schedule ...`: a message's run rules
// in their one-line form, the week's programme, and the systemd units or crontab lines that send
// it at its change times.

#include <filesystem>
#include <string_view>
#include <vector>

#include "workspace/opened_workspace.h"

namespace signcast {

// Returns the exit status: 0 done, 1 failed, 2 the command line is wrong (said on stderr).
// Both work on `workspace`; a picture's file is relative to `startFolder`.
int runRuns(OpenedWorkspace& workspace, const std::vector<std::string_view>& args);
int runSchedule(OpenedWorkspace& workspace, const std::vector<std::string_view>& args,
                const std::filesystem::path& startFolder);
// The actions of `schedule` that work on several workspaces, one after the other.
bool scheduleTakesSeveralWorkspaces(const std::vector<std::string_view>& args);

}  // namespace signcast
