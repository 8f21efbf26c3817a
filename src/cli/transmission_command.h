#pragma once

// `signcast-cli transmission (--all | --one N) [--clock YYYY-MM-DDTHH:MM] [--hex]`: builds the
// transmission that Send All or Preview would send, without sending it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/live_values.h"
#include "platform/clock.h"
#include "protocol/send_operations.h"
#include "schedule/schedule_filter.h"
#include "settings/settings.h"
#include "store/message_buffer.h"
#include "store/message_files.h"
#include "texts/reports.h"
#include "workspace/opened_workspace.h"

namespace signcast {

struct TransmissionRequest {
    bool all = false;
    int message = 0;                 // with --one
    bool andAll = false;             // --one N --and-all: then every message that is on
    std::optional<LocalTime> clock;  // the clock packets' time; the local clock otherwise
    bool hex = false;                // one line of lowercase hexadecimal instead of raw bytes
    // The moment the programme is read at for --all (--at "YYYY-MM-DD HH:MM"); the clock's
    // otherwise. --ignore-schedule sends every message that is on.
    std::optional<LocalTime> at;
    bool ignoreSchedule = false;
    ValueSources values;  // for the placeholders
};

// A whole number written in decimal digits alone, from `low` to `high`; nothing otherwise.
std::optional<int> wholeNumber(std::string_view text, int low, int high);

// A zoom level of the editor's list (0 is 50 %, 2 is 100 %, 7 is 600 %); nothing otherwise,
// `wrong` then saying which levels there are.
std::optional<int> zoomArgument(std::string_view text, std::string& wrong);

// Users number messages as the editor shows them ("Msg : 1"), from 1; their files keep the
// numbers from 0 (msg0). The number a user sees for a file number:
inline int shownNumber(int fileNumber) { return fileNumber + 1; }
// The file number of a message number given on the command line; nothing when it is not one,
// `wrong` then saying why.
std::optional<int> messageArgument(std::string_view text, std::string& wrong);

// Nothing when the arguments do not form a request; `wrong` then names the argument at fault, or
// what is missing.
std::optional<TransmissionRequest> parseTransmissionRequest(
    const std::vector<std::string_view>& args, std::string& wrong);

// Checks that the message the request names exists, saying so on stderr when it does not.
bool requestedMessageExists(const MessageFiles& files, const TransmissionRequest& request);

// The programme of the workspace in `workspace` for the request's Send All, at --at, else at the
// request's clock, else now; none for --one and --ignore-schedule.
class RequestSchedule {
public:
    RequestSchedule(const TransmissionRequest& request, const std::filesystem::path& workspace,
                    Reports& reports);
    RunFilter* filter() { return filter_ ? &*filter_ : nullptr; }

private:
    FixedClock moment_;
    std::optional<ScheduleFilter> filter_;
};

// Sends what the request names from the message files as they are on disk, each message and
// header filled by `fill` when given: every message that is on and due (the Send All sequence),
// or one message alone. Nothing is being edited, so nothing is saved.
SendResult sendFromFiles(SendOperations& operations, MessageBuffer& buffer, MessageFiles& files,
                         const TransmissionRequest& request, RunFilter* filter, MessageFill* fill);

// Builds the transmission of `workspace` into `out` (empty when nothing was built), its messages
// filled by `fill` when given. True when it was built without any report of a problem.
bool buildTransmission(OpenedWorkspace& workspace, const TransmissionRequest& request,
                       std::vector<std::uint8_t>& out, MessageFill* fill = nullptr);

// Writes the transmission to stdout; reports go to stderr. Returns the exit status: 0 when the
// transmission was built without any report of a problem.
int runTransmission(OpenedWorkspace& workspace, const TransmissionRequest& request,
                    MessageFill& fill);

}  // namespace signcast
