/*
 * Turns the rules of a schedule into the moments when the machine must run the send, and writes
 * them as systemd units or crontab lines. A rule gives two boundaries, one where its window opens
 * and one where it closes; the dates of a boundary are cut into pieces that lie within one month,
 * and each piece is spelled as a line, with repeated lines dropped. Both outputs share these steps
 * and differ only in how they spell dates and weekdays. Installing runs the whole chain: folder,
 * name, calendar lines, unit texts, then the files, with the service before the timer.
 */
#include "schedule/timer_units.h"

#include <pwd.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <set>

#include "platform/text_file.h"

namespace signcast {
namespace {

constexpr int kDailySend = 3 * 60 + 30;
constexpr int kYearsOfJumps = 5;
// A range that touches up to 24 calendar months is spelled month by month; a longer one becomes a
// single line for every day.
constexpr int kMaxMonthsSpelled = 24;
constexpr int kLastCalendarYear = 2199;
// Monday first, as systemd counts a week (its ranges cannot go round the week end).
constexpr std::array<std::string_view, 7> kSystemdDays{"Mon", "Tue", "Wed", "Thu",
                                                       "Fri", "Sat", "Sun"};

// A moment of the programme's waking: a minute of the days a rule's window opens or closes on.
// Only the days and dates of `on` count.
struct Boundary {
    // For a window that closes on the next day this is the shifted rule from dayLater, so its
    // hours no longer belong to its days and must not be read.
    RunRule on;
    int minute = 0;
};

// Bit 0 is Sunday and bit 6 Saturday, so a shift to the left moves each day on by one. Saturday
// alone (0x40) would leave the week at bit 7; the shift by 6 brings it back as Sunday (0x01).
std::uint8_t nextDays(std::uint8_t days) {
    return static_cast<std::uint8_t>((days << 1 | days >> 6) & 0x7F);
}

// The year only decides whether February has a 29th day; the result carries year 0 again. December
// 31 becomes January 1, so a shifted range may go round the year end: December 1 to 31 turns into
// December 2 to January 1, which datePieces then splits.
Date dayAfter(const Date& d, int year) {
    const Date next = civilFromDays(daysFromCivil(year, d.month, d.day) + 1);
    return {0, next.month, next.day};
}

// The days after those the rule starts on: the days its window closes on when it passes midnight.
RunRule dayLater(RunRule rule) {
    rule.days = nextDays(rule.days);
    if (rule.dates == DateRange::OneYear) {
        rule.first =
            civilFromDays(daysFromCivil(rule.first.year, rule.first.month, rule.first.day) + 1);
        rule.last =
            civilFromDays(daysFromCivil(rule.last.year, rule.last.month, rule.last.day) + 1);
    } else if (rule.dates == DateRange::EveryYear) {
        // February 28 is followed by the 29th in a leap year, by March 1 in others: both count.
        rule.first = dayAfter(rule.first, 2000);
        rule.last = dayAfter(rule.last, 2001);
    }
    return rule;
}

// Gives two boundaries per rule, in the order of the entries. A window on Fridays from 22:00 to
// 02:00 opens on Friday at minute 1320 and closes on Saturday at minute 120. One that ends at
// 24:00 does not pass midnight by itself but still closes on the next day, at minute 0, hence the
// second test and the remainder.
std::vector<Boundary> boundaries(const Schedule& schedule) {
    std::vector<Boundary> out;
    for (const MessageRule& e : schedule.entries()) {
        const RunRule& r = e.rule;
        out.push_back({r, r.from});
        const bool nextDay = r.passesMidnight() || r.to == kMinutesPerDay;
        out.push_back({nextDay ? dayLater(r) : r, r.to % kMinutesPerDay});
    }
    return out;
}

// One stretch of days within a month: year 0 for every year, day 0 for every day of the month.
struct DatePiece {
    int year = 0;
    int month = 0;  // 0: every month
    int firstDay = 0;
    int lastDay = 0;
};

// Tries the 29th, 30th and 31st until one is not a valid date. Year 0 is tested as 2000, a leap
// year, so that February 29 is not lost from a yearly range.
int monthLength(int year, int month) {
    int length = 28;
    while (length < 31 && validDate(year == 0 ? 2000 : year, month, length + 1)) ++length;
    return length;
}

// The months from `first` to `last`; year 0 for every year, whose February has 29 days.
void addMonths(std::vector<DatePiece>& out, bool everyYear, Date first, Date last) {
    // Only the first and the last month can be partial. From 2026-11-15 to 2027-01-10 this gives
    // November 15 to 30, the whole of December, and January 1 to 10. A yearly range comes with
    // year 0 on both ends, so it must not go round the year end: with the later month first the
    // loop would add nothing.
    for (int y = first.year, m = first.month; y < last.year || (y == last.year && m <= last.month);
         m == 12 ? (m = 1, ++y) : ++m) {
        const int year = everyYear ? 0 : y;
        const int from = y == first.year && m == first.month ? first.day : 1;
        const int to = y == last.year && m == last.month ? last.day : monthLength(year, m);
        // A whole month is kept as day 0 and written as "*", which for a yearly February fits both
        // 28 and 29 days.
        const bool whole = from == 1 && to == monthLength(year, m);
        out.push_back({year, m, whole ? 0 : from, whole ? 0 : to});
    }
}

std::vector<DatePiece> datePieces(const RunRule& on) {
    std::vector<DatePiece> out;
    // The difference counts months, not days: January 2026 to December 2027 gives 23 and is
    // spelled out, while January 2028 as the end gives 24 and falls through to every day.
    if (on.dates == DateRange::OneYear &&
        (on.last.year - on.first.year) * 12 + on.last.month - on.first.month < kMaxMonthsSpelled) {
        addMonths(out, false, on.first, on.last);
    } else if (on.dates == DateRange::EveryYear) {
        const Date first{0, on.first.month, on.first.day}, last{0, on.last.month, on.last.day};
        // Month and day are compared as one number. December 20 to January 5 is 1220 against 105,
        // so the range goes round the year end and is split into December 20 to 31 and January 1
        // to 5.
        if (first.month * 100 + first.day <= last.month * 100 + last.day) {
            addMonths(out, true, first, last);
        } else {
            addMonths(out, true, first, {0, 12, 31});
            addMonths(out, true, {0, 1, 1}, last);
        }
    } else {
        // No dates, or a range of years: every day (the send finds what runs).
        out.push_back({});
    }
    return out;
}

std::string twoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

std::string clockText(int minute) {
    return twoDigits(minute / 60) + ":" + twoDigits(minute % 60) + ":00";
}

// Consecutive days as a range, in a week that starts on weekday `first` (0 = Sunday); `name` gets
// the place in that week.
template <typename Name>
std::string dayList(std::uint8_t days, int first, std::string_view rangeMark, Name name) {
    // Place d in the list is weekday d + first, taken round the week. With Saturday, Sunday and
    // Monday set, a week from Monday gives "Mon,Sat..Sun" and one from Sunday gives "0-1,6": a run
    // across the week's end is split, since neither format is given a range that wraps.
    const auto has = [&](int d) { return (days >> ((d + first) % 7) & 1) != 0; };
    std::string text;
    for (int d = 0; d < 7;) {
        if (!has(d)) {
            ++d;
            continue;
        }
        int end = d;
        while (end + 1 < 7 && has(end + 1)) ++end;
        if (!text.empty()) text += ',';
        text += name(d);
        if (end > d) text.append(rangeMark).append(name(end));
        d = end + 1;
    }
    return text;
}

std::string systemdDate(const DatePiece& p) {
    std::string text = p.year == 0 ? "*" : std::to_string(p.year);
    text.push_back('-');
    text.append(p.month == 0 ? "*" : twoDigits(p.month));
    text.push_back('-');
    if (p.firstDay == 0) return text.append("*");
    text.append(twoDigits(p.firstDay));
    if (p.lastDay != p.firstDay) text.append("..").append(twoDigits(p.lastDay));
    return text;
}

std::string calendar(const Boundary& b, const DatePiece& piece) {
    std::string text;
    if (b.on.days != 0x7F)
        text =
            dayList(b.on.days, 1, "..",
                    [](int d) { return std::string(kSystemdDays[static_cast<std::size_t>(d)]); }) +
            " ";
    return text + systemdDate(piece) + " " + clockText(b.minute);
}

// systemd's quoting of one word of a command line: specifiers and variables are doubled, the rest
// is a C string.
std::string commandWord(const std::string& word) {
    std::string out = "\"";
    // Read as unsigned, so that the bytes of UTF-8 letters are above 0x7F and pass unchanged; as
    // signed values they would count as below 0x20 and be escaped.
    for (unsigned char c : word) {
        if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '%' || c == '$') {
            out += static_cast<char>(c);
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", c);
            out += code;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// A path in a unit's free text (Description=): specifiers doubled, control bytes shown as '?'.
std::string unitText(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c == '%') out += '%';
        out += c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
    }
    return out;
}

// A word for the shell that cron hands the line to: single-quoted, and '%' escaped for cron.
std::string shellWord(const std::string& word) {
    // Nothing can be escaped inside single quotes, so a quote in the word closes the string, adds
    // an escaped quote and opens it again: it's becomes 'it'\''s'. An unescaped '%' would end the
    // command in a crontab and start its input.
    std::string out = "'";
    for (char c : word) {
        if (c == '\'')
            out += "'\\''";
        else if (c == '%')
            out += "\\%";
        else
            out += c;
    }
    return out + "'";
}

// Day 0 and month 0 stand for all of them and give "*"; 5 and 5 give "5", 20 and 31 give "20-31".
std::string cronField(int first, int last) {
    if (first == 0) return "*";
    return first == last ? std::to_string(first)
                         : std::to_string(first) + "-" + std::to_string(last);
}

std::error_code writeText(const std::filesystem::path& path, const std::string& text) {
    return replaceFileBytes(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// A system unit runs the send as the workspace's owner, not as root.
std::string workspaceOwner(const std::filesystem::path& workspace) {
    struct stat info {};
    // An empty result makes serviceUnit leave out the User= line, which is right for a folder that
    // root owns.
    if (::stat(workspace.c_str(), &info) != 0 || info.st_uid == 0) return {};
    const passwd* user = ::getpwuid(info.st_uid);
    // An owner without an entry in the user database is named by number, which User= accepts too.
    return user ? user->pw_name : std::to_string(info.st_uid);
}

}  // namespace

// Slashes become '-', so a '-' in the path itself has to be written as \x2d, or /a/b and /a-b
// would share a name. /home/sign/my shop gives home-sign-my\x20shop. The root folder, with nothing
// left after its slash, gives "-". A dot is escaped only as the first character.
std::string escapeUnitPath(const std::filesystem::path& path) {
    std::string text = path.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    const std::size_t start = text.find_first_not_of('/');
    if (start == std::string::npos) return "-";
    text.erase(0, start);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == ':' || c == '_' || (c == '.' && i > 0);
        if (c == '/') {
            out += '-';
        } else if (plain) {
            out += static_cast<char>(c);
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", c);
            out += code;
        }
    }
    return out;
}

// Installing and looking for installed units both build the name here; with another scheme, timers
// already on a machine would no longer be found.
std::string unitName(const std::filesystem::path& workspace) {
    return "signcast-send-" + escapeUnitPath(workspace);
}

std::vector<std::string> calendarLines(const Schedule& schedule,
                                       const std::vector<ClockJump>& jumps) {
    std::vector<std::string> lines;
    std::set<std::string> seen;
    // Rules that meet share a moment: one that ends at 12:00 and one that starts then on the same
    // days need a single line. The set finds repeats, the vector keeps the order.
    const auto add = [&](const std::string& line) {
        if (seen.insert(line).second) lines.push_back(line);
    };
    const std::vector<Boundary> all = boundaries(schedule);
    for (const Boundary& b : all)
        for (const DatePiece& piece : datePieces(b.on))
            // The day after 2199-12-31 is past what systemd can name, and past any sign.
            if (piece.year <= kLastCalendarYear) add(calendar(b, piece));
    // For a jump from 01:59 to 03:00 the loop goes through 02:00 to 02:59, and a boundary at 02:30
    // whose rule starts that day adds a line for 03:00. A boundary at 03:00 itself is outside the
    // loop, as its ordinary line fires.
    for (const ClockJump& jump : jumps) {
        // The minutes the clock skips, and the moment it shows instead.
        const WallMinute skippedFrom = wallMinuteOf(jump.from) + 1, shown = wallMinuteOf(jump.to);
        for (WallMinute w = skippedFrom; w < shown; ++w)
            for (const Boundary& b : all)
                if (w % kMinutesPerDay == b.minute && b.on.startsOn(dayOf(w)))
                    add(formatWallMinute(shown) + ":00");
    }
    add("*-*-* " + clockText(kDailySend));
    return lines;
}

std::vector<ClockJump> comingJumps() {
    const std::int64_t now = std::time(nullptr);
    // Years are counted as 366 days, so leap years cannot make the span shorter than five calendar
    // years. It starts at the present, so units that are written again cover a later span.
    return forwardJumps(now, now + std::int64_t{kYearsOfJumps} * 366 * 24 * 3600);
}

// No timer is named here: a systemd timer starts the service that has its own name, so the two
// files must differ only in their suffix. Being a oneshot, the service ends with the send.
std::string serviceUnit(const std::filesystem::path& workspace,
                        const std::filesystem::path& program, const std::string& user) {
    std::string text =
        "# Written by signcast-cli schedule install.\n[Unit]\nDescription=Send the "
        "programme of the sign workspace " +
        unitText(workspace.string()) +
        "\n\n[Service]\nType=oneshot\nExecStart=" + commandWord(program.string()) + " -C " +
        commandWord(workspace.string()) + " send --all\n";
    if (!user.empty()) text += "User=" + user + "\n";
    return text;
}

// Several OnCalendar= lines add up, and the timer fires on each. AccuracySec is set because
// systemd may otherwise delay a change by up to a minute.
std::string timerUnit(const std::filesystem::path& workspace,
                      const std::vector<std::string>& calendar) {
    std::string text =
        "# Written by signcast-cli schedule install; written again when the "
        "programme changes.\n[Unit]\nDescription=The change times of the sign "
        "workspace " +
        unitText(workspace.string()) + "\n\n[Timer]\n";
    for (const std::string& line : calendar) text += "OnCalendar=" + line + "\n";
    // A change missed while the machine was off is sent when it starts.
    text += "Persistent=true\nAccuracySec=1s\n\n[Install]\nWantedBy=timers.target\n";
    return text;
}

std::vector<std::string> cronLines(const Schedule& schedule, const std::filesystem::path& workspace,
                                   const std::filesystem::path& program, std::string& problem) {
    const std::string folder = workspace.string(), binary = program.string();
    // Checked before anything is built, because a line break ends a crontab entry even inside
    // quotes.
    if (folder.find_first_of("\n\r") != std::string::npos ||
        binary.find_first_of("\n\r") != std::string::npos) {
        problem = "a crontab line cannot hold a path with a line break";
        return {};
    }
    const std::string command = shellWord(binary) + " -C " + shellWord(folder) + " send --all";
    std::vector<std::string> lines;
    std::set<std::string> seen;
    const auto add = [&](int minute, const std::string& dates, const std::string& days) {
        const std::string line = std::to_string(minute % 60) + " " + std::to_string(minute / 60) +
                                 " " + dates + " " + days + " " + command;
        if (seen.insert(line).second) lines.push_back(line);
    };
    for (const Boundary& b : boundaries(schedule)) {
        const std::string days =
            b.on.days == 0x7F ? "*"
                              : dayList(b.on.days, 0, "-", [](int d) { return std::to_string(d); });
        // The year of a piece is not written, so whole Decembers of two years give the same line
        // and the second is dropped. Fridays from December 20 to 31 at 22:00 become "0 22 20-31 12
        // *", which fires on every day of that range.
        for (const DatePiece& p : datePieces(b.on)) {
            const bool dated = p.month != 0;
            // With both restricted cron fires on either; the dates alone are the narrower.
            add(b.minute, cronField(p.firstDay, p.lastDay) + " " + cronField(p.month, p.month),
                dated ? "*" : days);
        }
    }
    add(kDailySend, "* *", "*");
    return lines;
}

// Only absolute paths from the environment count; a relative one would depend on the folder the
// program was started in. Only the user scope can end without a folder.
std::optional<std::filesystem::path> unitFolder(UnitScope scope) {
    if (scope == UnitScope::System) return std::filesystem::path("/etc/systemd/system");
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        return std::filesystem::path(config) / "systemd" / "user";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::filesystem::path(home) / ".config" / "systemd" / "user";
    return std::nullopt;
}

std::string installUnits(const std::filesystem::path& folder, const std::string& name,
                         const std::string& service, const std::string& timer) {
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (failure) return folder.string() + ": " + failure.message();
    const std::filesystem::path servicePath = folder / (name + ".service");
    const std::filesystem::path timerPath = folder / (name + ".timer");
    // Read before the new text replaces it, since this copy is what the service is restored from
    // when the timer cannot be written.
    const std::optional<Bytes> oldService = readFileBytes(servicePath, 1 << 20);
    if ((failure = writeText(servicePath, service)))
        return servicePath.string() + ": " + failure.message();
    if ((failure = writeText(timerPath, timer))) {
        // Both or neither: the service goes back to what it was.
        std::error_code ignored;
        if (oldService)
            replaceFileBytes(servicePath, *oldService);
        else
            std::filesystem::remove(servicePath, ignored);
        return timerPath.string() + ": " + failure.message();
    }
    return {};
}

std::string installWorkspaceUnits(const Schedule& schedule, const std::filesystem::path& workspace,
                                  const std::filesystem::path& program, UnitScope scope,
                                  std::filesystem::path& folder, std::string& name) {
    // This only writes files; systemd is not told here to reload its units or to enable the timer.
    const auto found = unitFolder(scope);
    if (!found) return "no folder for user units: HOME is not set";
    folder = *found;
    name = unitName(workspace);
    // A file name may have 255 bytes on common Linux file systems, and ".service", the longer
    // suffix, takes 8, which leaves 247 for the name.
    if (name.size() + 8 > 255) return "the workspace's path is too long for a unit name";
    const std::string problem =
        installUnits(folder, name,
                     serviceUnit(workspace, program,
                                 scope == UnitScope::System ? workspaceOwner(workspace) : ""),
                     timerUnit(workspace, calendarLines(schedule, comingJumps())));
    return problem.empty() ? problem : "cannot write the units: " + problem;
}

std::vector<UnitScope> installedScopes(const std::filesystem::path& workspace) {
    std::vector<UnitScope> scopes;
    for (UnitScope scope : {UnitScope::User, UnitScope::System}) {
        const auto folder = unitFolder(scope);
        // The timer is the file to look for, as installUnits writes it last, after its service.
        if (folder && entryExists(*folder / (unitName(workspace) + ".timer")))
            scopes.push_back(scope);
    }
    return scopes;
}

bool removeUnits(const std::filesystem::path& folder, const std::string& name,
                 std::string& problem) {
    bool found = false;
    // The enabling link goes first, so that it is not left pointing at a timer already gone.
    // WantedBy=timers.target in the timer's text is what puts the link in that folder.
    for (const std::filesystem::path& path :
         {folder / "timers.target.wants" / (name + ".timer"), folder / (name + ".timer"),
          folder / (name + ".service")}) {
        std::error_code failure;
        // A file that is not there returns false without an error. A failure does not stop the
        // loop, and only the first is reported, so true can come together with a problem.
        if (std::filesystem::remove(path, failure)) found = true;
        if (failure && problem.empty()) problem = path.string() + ": " + failure.message();
    }
    return found;
}

}  // namespace signcast
