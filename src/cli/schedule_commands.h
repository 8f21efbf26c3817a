#pragma once

// `signcast-cli runs N [RULE... | --none]` and `signcast-cli schedule ...`: a message's run rules
// in their one-line form, the week's programme, and the systemd units or crontab lines that send
// it at its change times.

#include <filesystem>
#include <string_view>
#include <vector>

#include "store/message_buffer.h"
#include "store/message_files.h"
#include "texts/reports.h"

namespace signcast {

// Returns the exit status: 0 done, 1 failed, 2 the command line is wrong (said on stderr).
int runRuns(MessageFiles& files, Reports& reports, const std::vector<std::string_view>& args);
// A picture's file is relative to `startFolder`.
int runSchedule(MessageBuffer& buffer, MessageFiles& files, Reports& reports,
                const std::vector<std::string_view>& args,
                const std::filesystem::path& startFolder);

}  // namespace signcast
