/*
 * Sets and lists the run rules of a message, shows which messages run when, and installs, removes
 * or prints the timers that follow the programme. Both entry points read the schedule from the
 * workspace folder and combine it with the messages that are on, since a message runs only when it
 * is on and due. Changing rules first saves the schedule and then rewrites the timer units already
 * installed for this workspace, so that their times follow the new rules. Bad arguments end with
 * status 2, and other failures with status 1.
 */
#include "cli/schedule_commands.h"

#include <cstdio>
#include <string>

#include "cli/transmission_command.h"
#include "protocol/captured_send.h"
#include "schedule/schedule.h"
#include "schedule/timer_units.h"
#include "schedule/week_picture.h"

namespace signcast {
namespace {

constexpr int kFailure = 1;
constexpr int kUsage = 2;
// Serves as the default number of days and as the mark that --days was not given. An explicit
// "--days 7" therefore looks like no option at all and is accepted beside --at and --png.
constexpr int kWeek = 7;
// The error text for --days in runSchedule spells this limit out as a literal, so the two have to
// change together.
constexpr int kMaxDays = 366;
// Indexed by the weekday of a local time, with 0 for Sunday.
constexpr std::array<std::string_view, 7> kWeekdays{"Sun", "Mon", "Tue", "Wed",
                                                    "Thu", "Fri", "Sat"};

int wrong(std::string_view command, const std::string& what) {
    std::fprintf(stderr,
                 "signcast-cli: %s: wrong argument: %s\nTry 'signcast-cli --help' for more "
                 "information.\n",
                 std::string(command).c_str(), what.c_str());
    return kUsage;
}

int failed(const std::string& what) {
    std::fprintf(stderr, "signcast-cli: %s\n", what.c_str());
    return kFailure;
}

// Whatever was printed must have reached stdout.
std::optional<Schedule> readOrSay(const std::filesystem::path& workspace, Reports& reports) {
    // A schedule that cannot be read is reported here, so callers just return kFailure without a
    // message of their own.
    ScheduleRead read = readSchedule(workspace);
    if (read.ok()) return std::move(read.schedule);
    reports.scheduleDamaged(schedulePath(workspace), read.problem);
    return std::nullopt;
}

// Units and cron lines name the workspace by its whole path, as the system finds it.
std::filesystem::path workspaceFolder(const std::filesystem::path& workspace) {
    // Resolves symbolic links, so one workspace reached by two paths gets the same name.
    // Installing, rewriting and removing all go through this function, because the units are
    // looked up by this path; a different form in one of them would miss the units of the others.
    // canonical fails for a path that does not exist, and the plain absolute path is then used.
    std::error_code failed;
    std::filesystem::path folder = std::filesystem::canonical(workspace, failed);
    return failed ? std::filesystem::absolute(workspace, failed) : folder;
}

std::filesystem::path thisProgram() {
    // Linux keeps a link to the running executable here. If it cannot be read, the result is an
    // empty path and no exception is thrown.
    std::error_code ignored;
    return std::filesystem::read_symlink("/proc/self/exe", ignored);
}

std::string systemctl(UnitScope scope) {
    return scope == UnitScope::User ? "systemctl --user" : "systemctl";
}

// Installs the units for one scope and prints the systemctl commands for the user to run. `folder`
// and `name` are filled in by the install call and used only in these messages. `quietly` still
// prints a line, the shorter one for units that were there before.
int writeUnits(const std::filesystem::path& workspace, const Schedule& schedule, UnitScope scope,
               bool quietly) {
    std::filesystem::path folder;
    std::string name;
    const std::string problem = installWorkspaceUnits(schedule, workspaceFolder(workspace),
                                                      thisProgram(), scope, folder, name);
    if (!problem.empty()) return failed(problem);
    if (!quietly)
        std::printf(
            "wrote %s.service and %s.timer in %s\nstart the timer with: %s daemon-reload && "
            "%s enable --now %s.timer\n",
            name.c_str(), name.c_str(), folder.string().c_str(), systemctl(scope).c_str(),
            systemctl(scope).c_str(), name.c_str());
    else
        std::printf("rewrote %s.timer; %s daemon-reload && %s restart %s.timer takes it up\n",
                    name.c_str(), systemctl(scope).c_str(), systemctl(scope).c_str(), name.c_str());
    return 0;
}

// After the programme changed, the timers installed for this workspace get its change times.
int rewriteInstalledUnits(const std::filesystem::path& workspace, const Schedule& schedule) {
    // Ends at the first scope that fails, leaving later ones as they were. With no units installed
    // the loop does nothing and the status is 0.
    for (UnitScope scope : installedScopes(workspaceFolder(workspace)))
        if (int status = writeUnits(workspace, schedule, scope, true)) return status;
    return 0;
}

int uninstall(const std::filesystem::path& workspace, UnitScope scope) {
    const auto folder = unitFolder(scope);
    if (!folder) return failed("no folder for user units: HOME is not set");
    const std::string name = unitName(workspaceFolder(workspace));
    std::string problem;
    // Two different results: `problem` tells that removing went wrong, while false without a
    // problem means that there was nothing to remove. The problem is checked first so that an
    // error is not reported as missing units.
    const bool found = removeUnits(*folder, name, problem);
    if (!problem.empty()) return failed("cannot remove the units: " + problem);
    if (!found) return failed("no units of this workspace in " + folder->string());
    std::printf(
        "removed %s.service and %s.timer from %s\nstop the timer with: %s stop %s.timer "
        "&& %s daemon-reload\n",
        name.c_str(), name.c_str(), folder->string().c_str(), systemctl(scope).c_str(),
        name.c_str(), systemctl(scope).c_str());
    return 0;
}

std::string dayAndTime(WallMinute at) {
    const std::string text = formatWallMinute(at);
    // The date takes the first 10 characters and the rest starts with its own space, so
    // "2026-12-14 11:00" becomes "2026-12-14 Mon 11:00".
    return text.substr(0, 10) + " " +
           std::string(kWeekdays[static_cast<std::size_t>(localTimeOf(at).weekday)]) +
           text.substr(10);
}

// " 1 3 6": the messages that run, being on and due, numbered as the editor shows them.
std::string running(const std::vector<int>& on, const DueSet& due) {
    // Each number brings its own leading space, as does "(nothing)". Together with the space in
    // printLine this makes the two spaces between time and numbers.
    std::string text;
    for (int m : on)
        if (mayRun(due, m)) text += " " + std::to_string(shownNumber(m));
    return text.empty() ? " (nothing)" : text;
}

// "2026-12-14 Mon 11:00  1 3 6"
void printLine(WallMinute at, const std::string& running) {
    std::printf("%s %s\n", dayAndTime(at).c_str(), running.c_str());
}

int printProgramme(MessageBuffer& buffer, MessageFiles& files, const Schedule& schedule,
                   WallMinute from, WallMinute until) {
    const std::vector<int> on = messagesOn(buffer, files);
    // Empty until the first line is printed, so the first state reported is shown even when
    // nothing runs. After that a line appears only when its text differs from the one before.
    std::optional<std::string> last;
    forEachChange(schedule, from, until, [&](WallMinute at, const DueSet& due) {
        // A change among messages that are off changes nothing that runs.
        std::string now = running(on, due);
        if (now != last) printLine(at, now);
        last = std::move(now);
        return true;
    });
    return 0;
}

// The week from `firstDay` as a picture: one row for each message that is on.
int writeWeekPicture(MessageBuffer& buffer, MessageFiles& files, const Schedule& schedule,
                     std::int64_t firstDay, WallMinute now, const std::filesystem::path& path) {
    WeekPicture week;
    week.firstDay = firstDay;
    week.messages = messagesOn(buffer, files);
    week.now = now;
    return writePng(path, weekPictureImage(schedule, week))
               ? 0
               : failed("cannot write " + path.string());
}

}  // namespace

// Looks at the first argument alone, as runSchedule does when it picks these actions; a new action
// of this kind has to be added in both.
bool scheduleTakesSeveralWorkspaces(const std::vector<std::string_view>& args) {
    return !args.empty() && (args[0] == "install" || args[0] == "uninstall" || args[0] == "--cron");
}

int runRuns(OpenedWorkspace& workspace, const std::vector<std::string_view>& args) {
    const std::filesystem::path& folder = workspace.folder();
    MessageFiles& files = workspace.files();
    Reports& reports = workspace.reports();
    if (args.empty()) return wrong("runs", "message number missing");
    std::string notMessage;
    const auto n = messageArgument(args[0], notMessage);
    if (!n) return wrong("runs", notMessage);
    if (*n > files.lastMessageNumber())
        return failed("there is no message " + std::to_string(shownNumber(*n)));
    std::optional<Schedule> schedule = readOrSay(folder, reports);
    if (!schedule) return kFailure;
    // "--" ends the options, as usual: what follows is rules, even one starting with '-'.
    const bool endOfOptions = args.size() > 1 && args[1] == "--";
    // Skips the message number and, if present, the "--" after it. "3 -- RULE" starts at index 2
    // and "3 RULE" at index 1. If nothing is left, the rules are listed and nothing is changed.
    const std::vector<std::string_view> given(args.begin() + (endOfOptions ? 2 : 1), args.end());
    if (given.empty()) {
        for (const RunRule& rule : schedule->rules(*n))
            std::printf("%s\n", formatRule(rule).c_str());
        return 0;
    }
    std::vector<RunRule> rules;
    // Leaves `rules` empty, so that setRules below takes away all the rules of the message. After
    // "--" the same word is read as a rule instead.
    const bool none = !endOfOptions && given.size() == 1 && given[0] == "--none";
    for (std::size_t i = 0; i < given.size() && !none; ++i) {
        std::string stoppedAt;
        // All rules are parsed and counted before the schedule is touched, so one bad rule leaves
        // the saved file as it was.
        const auto rule = parseRule(given[i], stoppedAt);
        if (!rule)
            return wrong("runs", "cannot read the rule '" + std::string(given[i]) + "' at '" +
                                     stoppedAt + "'");
        rules.push_back(*rule);
    }
    if (static_cast<int>(rules.size()) > kMaxRulesPerMessage)
        return wrong("runs", "at most " + std::to_string(kMaxRulesPerMessage) + " rules");
    schedule->setRules(*n, rules);
    // The file is saved before the units are rewritten. If the rewriting then fails, the command
    // returns a failure although the new rules are already stored.
    if (std::error_code failure = writeSchedule(folder, *schedule))
        return failed("cannot write " + std::string(kScheduleFileName) + ": " + failure.message());
    return rewriteInstalledUnits(folder, *schedule);
}

int runSchedule(OpenedWorkspace& workspace, const std::vector<std::string_view>& args,
                const std::filesystem::path& startFolder) {
    const std::filesystem::path& folder = workspace.folder();
    MessageBuffer& buffer = workspace.buffer();
    MessageFiles& files = workspace.files();
    Reports& reports = workspace.reports();
    const std::string_view action = args.empty() ? "" : args[0];
    if (action == "install" || action == "uninstall") {
        UnitScope scope = UnitScope::System;
        for (std::size_t i = 1; i < args.size(); ++i) {
            if (args[i] != "--user")
                return wrong("schedule " + std::string(action), std::string(args[i]));
            scope = UnitScope::User;
        }
        // Comes before the schedule is read, so the units can be removed even when the schedule
        // file is damaged.
        if (action == "uninstall") return uninstall(folder, scope);
        std::optional<Schedule> schedule = readOrSay(folder, reports);
        return schedule ? writeUnits(folder, *schedule, scope, false) : kFailure;
    }
    if (action == "--cron") {
        if (args.size() > 1) return wrong("schedule", std::string(args[1]));
        std::optional<Schedule> schedule = readOrSay(folder, reports);
        if (!schedule) return kFailure;
        std::string problem;
        const auto lines = cronLines(*schedule, workspaceFolder(folder), thisProgram(), problem);
        if (!problem.empty()) return failed(problem);
        for (const std::string& line : lines) std::printf("%s\n", line.c_str());
        return 0;
    }

    std::optional<WallMinute> at, from;
    std::optional<std::filesystem::path> png;
    int days = kWeek;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Each option here needs a value, so an unknown word and an option at the very end are
        // both refused. "--days" as the last argument is reported as "--days without its value", a
        // stray "foo" just as "foo".
        if ((arg != "--at" && arg != "--from" && arg != "--days" && arg != "--png") ||
            i + 1 >= args.size())
            return wrong(
                "schedule",
                std::string(arg) +
                    (i + 1 >= args.size() && arg.starts_with("--") ? " without its value" : ""));
        const std::string_view value = args[++i];
        if (arg == "--at") {
            at = parseWallMinute(value);
            if (!at)
                return wrong("schedule",
                             "--at " + std::string(value) + " (the form is \"YYYY-MM-DD HH:MM\")");
        } else if (arg == "--png") {
            png = startFolder / value;
        } else if (arg == "--from") {
            // The parser wants a date with a time, so midnight is added and the listing starts
            // with the first minute of that day.
            from = parseWallMinute(std::string(value) + " 00:00");
            if (!from)
                return wrong("schedule",
                             "--from " + std::string(value) + " (the form is YYYY-MM-DD)");
        } else {
            const auto count = wholeNumber(value, 1, kMaxDays);
            if (!count) return wrong("schedule", "--days " + std::string(value) + " (1 to 366)");
            days = *count;
        }
    }
    // --at asks about a single minute, so a range or a picture beside it is refused. This and the
    // next check come before the schedule is read, so wrong usage is reported even if the file is
    // damaged.
    if (at && (from || days != kWeek || png))
        return wrong("schedule", "--at with --from, --days or --png");
    if (png && days != kWeek) return wrong("schedule", "--png with --days (the picture is a week)");
    std::optional<Schedule> schedule = readOrSay(folder, reports);
    if (!schedule) return kFailure;
    if (at) {
        printLine(*at, running(messagesOn(buffer, files), dueAt(*schedule, *at)));
        return 0;
    }
    // Read once, so the week shown and the current time marked in it come from the same moment.
    const WallMinute now = wallMinuteOf(SystemClock().now());
    // A day given with --from starts the picture as it is, whatever its weekday. Without it the
    // picture starts on the Monday of the current week.
    if (png)
        return writeWeekPicture(buffer, files, *schedule,
                                from ? dayOf(*from) : mondayOf(dayOf(now)), now, *png);
    // Without --from the listing starts at the present minute, not at midnight. "--from 2026-12-14
    // --days 2" runs from the 14th at 00:00 to the 16th at 00:00.
    const WallMinute start = from ? *from : now;
    return printProgramme(buffer, files, *schedule, start,
                          start + WallMinute{days} * kMinutesPerDay);
}

}  // namespace signcast
