/*
 * Reads the options of a transmission or a send and carries the request out, for `transmission` as
 * bytes on stdout. parseTransmissionRequest checks the words alone; requestedMessageExists then
 * holds the request against the files, RequestSchedule settles the moment and the run filter, and
 * sendFromFiles drives the SendOperations it is given. A live send and a captured one both go
 * through sendFromFiles, so a change there affects both.
 */
#include "cli/transmission_command.h"

#include <cstdio>

#include "protocol/captured_send.h"
#include "render/led_drawing.h"

namespace signcast {
namespace {

// Wants exactly `count` digits and nothing else, no sign or blank: "07" with count 2 gives 0 * 10
// + 7 = 7. There is no overflow test; the callers keep the count at 6 or below.
std::optional<int> digits(std::string_view text, std::size_t count) {
    if (text.size() != count) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// YYYY-MM-DDTHH:MM
std::optional<LocalTime> parseClock(std::string_view text) {
    // The length is tested first, so the fixed positions below exist: in "2031-04-09T07:30" the
    // separators stand at 4, 7, 10 and 13.
    if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':')
        return std::nullopt;
    auto year = digits(text.substr(0, 4), 4), month = digits(text.substr(5, 2), 2),
         day = digits(text.substr(8, 2), 2), hour = digits(text.substr(11, 2), 2),
         minute = digits(text.substr(14, 2), 2);
    if (!year || !month || !day || !hour || !minute) return std::nullopt;
    if (*month < 1 || *month > 12 || *day < 1 || *day > 31 || *hour > 23 || *minute > 59)
        return std::nullopt;
    LocalTime t;
    t.year = *year;
    t.month = *month;
    t.day = *day;
    t.hour = *hour;
    t.minute = *minute;
    return t;
}

}  // namespace

// Both bounds are included. At most six characters are taken, which keeps the value within an int;
// leading zeros count, so "000007" is 7 but "0000007" is refused.
std::optional<int> wholeNumber(std::string_view text, int low, int high) {
    auto value = text.empty() || text.size() > 6 ? std::nullopt : digits(text, text.size());
    if (!value || *value < low || *value > high) return std::nullopt;
    return value;
}

std::optional<int> zoomArgument(std::string_view text, std::string& wrong) {
    auto level = wholeNumber(text, 0, kZoomLevels - 1);
    if (!level) {
        // The refusal shows the lowest, the 100 % and the highest level as examples, computed from
        // zoomFor so that they follow its table.
        const auto percent = [](int l) {
            return std::to_string(l) + " is " +
                   std::to_string(static_cast<int>(zoomFor(l).scale * 100)) + " %";
        };
        wrong = "--zoom " + std::string(text) + " (the zoom is 0 to " +
                std::to_string(kZoomLevels - 1) + ": " + percent(0) + ", " + percent(kZoom100) +
                ", " + percent(kZoomLevels - 1) + ")";
    }
    return level;
}

std::optional<int> messageArgument(std::string_view text, std::string& wrong) {
    auto n = wholeNumber(text, 1, kMaxMessageNumber + 1);
    if (!n) {
        wrong = std::string(text) + " (messages are 1 to " + std::to_string(kMaxMessageNumber + 1) +
                ")";
        return std::nullopt;
    }
    // From the number typed to the one used inside: "1" becomes 0, and the highest accepted number
    // becomes kMaxMessageNumber.
    return *n - 1;
}

// Most branches also test that their option was not given before, so a repeat drops to the last
// branch and is refused. --hex and --ignore-schedule may be repeated without effect, and --set may
// come several times. `chosen` makes --all and --one exclude each other.
std::optional<TransmissionRequest> parseTransmissionRequest(
    const std::vector<std::string_view>& args, std::string& wrong) {
    TransmissionRequest request;
    bool chosen = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Only says that another word follows, not that it suits: `--one --hex` takes "--hex" as
        // the number and is refused for it.
        const bool hasValue = i + 1 < args.size();
        if (arg == "--all" && !chosen) {
            request.all = chosen = true;
        } else if (arg == "--one" && !chosen && hasValue) {
            auto n = messageArgument(args[++i], wrong);
            if (!n) {
                wrong = "--one " + wrong;
                return std::nullopt;
            }
            request.message = *n;
            chosen = true;
        } else if (arg == "--clock" && !request.clock && hasValue) {
            request.clock = parseClock(args[++i]);
            if (!request.clock) {
                wrong = "--clock " + std::string(args[i]) + " (the form is YYYY-MM-DDTHH:MM)";
                return std::nullopt;
            }
        } else if (arg == "--hex") {
            request.hex = true;
        } else if (arg == "--and-all" && !request.andAll) {
            request.andAll = true;
        } else if (arg == "--ignore-schedule") {
            request.ignoreSchedule = true;
        } else if (arg == "--at" && !request.at && hasValue) {
            const auto moment = parseWallMinute(args[++i]);
            if (!moment) {
                wrong = "--at " + std::string(args[i]) + " (the form is \"YYYY-MM-DD HH:MM\")";
                return std::nullopt;
            }
            request.at = localTimeOf(*moment);
        } else if (arg == "--set" && hasValue) {
            if (!addSetValue(request.values, args[++i])) {
                wrong = "--set " + std::string(args[i]) + " (the form is name=value)";
                return std::nullopt;
            }
        } else if (arg == "--values" && request.values.file.empty() && hasValue) {
            request.values.file = args[++i];
        } else if (arg == "--row" && !request.values.row && hasValue) {
            request.values.row = wholeNumber(args[++i], 1, 999999);
            if (!request.values.row) {
                wrong = "--row " + std::string(args[i]) + " (rows are numbered from 1)";
                return std::nullopt;
            }
        } else {
            wrong = std::string(arg);
            // Tells an option at the end of the line, which lacks its value, from an unknown or
            // repeated word, which is just named.
            const bool takesValue = arg == "--one" || arg == "--clock" || arg == "--set" ||
                                    arg == "--values" || arg == "--row" || arg == "--at";
            if (!hasValue && takesValue) wrong += " without its value";
            return std::nullopt;
        }
    }
    // These checks wait until all words are read because options may come in any order: `--row 2
    // --values FILE` is as good as the reverse.
    if (!chosen) {
        wrong = "--all or --one N missing";
        return std::nullopt;
    }
    if (request.andAll && request.all) {
        wrong = "--and-all with --all (it follows --one N)";
        return std::nullopt;
    }
    if (request.values.row && request.values.file.empty()) {
        wrong = "--row without --values FILE";
        return std::nullopt;
    }
    return request;
}

bool requestedMessageExists(const MessageFiles& files, const TransmissionRequest& request) {
    if (request.all || request.message <= files.lastMessageNumber()) return true;
    std::fprintf(stderr, "signcast-cli: there is no message %d\n", shownNumber(request.message));
    return false;
}

// --at goes before --clock, and the present time is used when neither is given.
RequestSchedule::RequestSchedule(const TransmissionRequest& request,
                                 const std::filesystem::path& workspace, Reports& reports)
    : moment_(request.at      ? *request.at
              : request.clock ? *request.clock
                              : SystemClock().now()) {
    // Run rules are applied to --all only. The filter stays unset for --one, also when --and-all
    // makes the whole set follow.
    if (request.all && !request.ignoreSchedule) filter_.emplace(workspace, moment_, reports);
}

SendResult sendFromFiles(SendOperations& ops, MessageBuffer& buffer, MessageFiles& files,
                         const TransmissionRequest& request, RunFilter* filter, MessageFill* fill) {
    // Filter and fill are set before the first message is loaded or sent, so they hold for both
    // paths below.
    ops.setRunFilter(filter);
    ops.setMessageFill(fill);
    buffer.headerMode = false;
    if (request.all) {
        buffer.currentMessage = 0;
        clearBuffer(buffer, ClearKind::KeepAttributes);
        files.loadMessage(buffer, 0, fill);
        return ops.sendAllSequence(EditedMessage::AlreadySaved);
    }
    buffer.currentMessage = request.message;
    ops.resetSendState();
    SendResult result = ops.sendOne(request.message);
    // The whole set follows only if the single message was sent; otherwise its result is the
    // answer.
    if (!request.andAll || result.outcome != SendOutcome::Sent) return result;
    // The files are as they were: what the buffer holds (filled placeholders) is not saved.
    SendResult all = ops.sendAllSequence(EditedMessage::AlreadySaved);
    // The caller gets one result, so the problems of both sends are added: 1 from the first and 2
    // from the second make 3.
    all.problemsReported += result.problemsReported;
    return all;
}

bool buildTransmission(OpenedWorkspace& workspace, const TransmissionRequest& request,
                       std::vector<std::uint8_t>& out, MessageFill* fill) {
    const Settings& settings = workspace.settings();
    MessageBuffer& buffer = workspace.buffer();
    MessageFiles& files = workspace.files();
    Ui& ui = workspace.reports().ui();
    if (!requestedMessageExists(files, request)) return false;
    SystemClock systemClock;
    std::optional<FixedClock> fixedClock;
    // --clock fixes the time the send itself works with. --at does not: it only moves the moment
    // of the schedule, and the send keeps the system clock.
    if (request.clock) fixedClock.emplace(*request.clock);
    const Clock& clock = fixedClock ? static_cast<const Clock&>(*fixedClock) : systemClock;
    Reports reports(ui, settings.language());
    RequestSchedule schedule(request, workspace.folder(), reports);
    CapturedSend built = captureSend(settings, buffer, files, ui, clock, [&](SendOperations& ops) {
        return sendFromFiles(ops, buffer, files, request, schedule.filter(), fill);
    });
    // The bytes are handed over even when the send did not end well, so the caller must look at
    // the return value as well. `out` is untouched when the message does not exist.
    out = std::move(built.bytes);
    return built.ok;
}

int runTransmission(OpenedWorkspace& workspace, const TransmissionRequest& request,
                    MessageFill& fill) {
    std::vector<std::uint8_t> bytes;
    const bool built = buildTransmission(workspace, request, bytes, &fill);
    // Without bytes nothing is written. With bytes from a send that had problems, they are still
    // written and the status below is 1.
    if (bytes.empty()) return 1;
    if (request.hex) {
        // Two digits for each byte, so 10 comes out as "0a"; the raw form gets no line end, as
        // that would add a byte.
        for (std::uint8_t b : bytes) std::printf("%02x", b);
        std::printf("\n");
    } else {
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    }
    std::fflush(stdout);
    return built ? 0 : 1;
}

}  // namespace signcast
