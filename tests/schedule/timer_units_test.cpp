// The systemd units and crontab lines that send the programme at its change times, checked by
// systemd's own tools, and the two summer-time changes of Europe/Berlin.

#include "schedule/timer_units.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "support/run_command.h"
#include "support/temp_folder.h"

namespace signcast {
namespace {

using namespace signcast::testing;

// Rules are appended to what the message already has, so naming a message twice gives it two
// rules. A text that does not parse is reported and replaced by a default rule, which lets the
// test run on to its other checks.
Schedule scheduleOf(const std::vector<std::pair<int, const char*>>& rules) {
    Schedule s;
    for (const auto& [message, text] : rules) {
        std::string stoppedAt;
        auto rule = parseRule(text, stoppedAt);
        EXPECT_TRUE(rule) << text;
        auto list = s.rules(message);
        list.push_back(rule.value_or(RunRule{}));
        s.setRules(message, list);
    }
    return s;
}

// The process's time zone for one test.
class ZoneForTest {
public:
    explicit ZoneForTest(const char* zone) {
        // Copied into a string before setenv, because the pointer from getenv may no longer hold
        // the old value afterwards.
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // Runs on each way out of the test, a failed ASSERT included, so later tests in the process do
    // not inherit the zone. tzset is needed again to make the C library take up the restored
    // value.
    ~ZoneForTest() {
        if (old_)
            ::setenv("TZ", old_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    // Empty when TZ was not set at all, which is not the same as TZ set to an empty text; the
    // destructor unsets the variable only in the first case.
    std::optional<std::string> old_;
};

// Midnight UTC of the date, worked out from the day count alone, so the process's time zone has no
// part in it.
std::int64_t utcSeconds(int year, int month, int day) {
    return daysFromCivil(year, month, day) * 86400;
}

// "Sun 2026-03-29 03:00:00 CEST" for the next elapse and each iteration after it, as systemd
// sees them.
std::vector<std::string> elapses(const std::string& line, const char* base, int iterations) {
    // The zone is set for this one command, so the base time and the printed times are both Berlin
    // time whatever the machine uses. Error output is merged in to show up in the failure message.
    const CommandResult r = runCommand(
        "TZ=Europe/Berlin systemd-analyze calendar --base-time=" + shellQuoted(base) +
        " --iterations=" + std::to_string(iterations) + " " + shellQuoted(line) + " 2>&1");
    EXPECT_EQ(r.status, 0) << line << "\n" << r.out;
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < r.out.size()) {
        std::size_t end = r.out.find('\n', pos);
        // A last line without a line break still counts: it ends where the output ends.
        if (end == std::string::npos) end = r.out.size();
        std::string text = r.out.substr(pos, end - pos);
        text.erase(0, text.find_first_not_of(' '));
        // Other lines of the report, such as the normalized form, are skipped. The time is what
        // follows the first ": ", so "Iter. #2: Mon ..." gives "Mon ...".
        if (text.starts_with("Next elapse: ") || text.starts_with("Iter. #"))
            out.push_back(text.substr(text.find(": ") + 2));
        pos = end + 1;
    }
    return out;
}

TEST(TimerUnits, UnitNamesEscapeThePathAsSystemdDoes) {
    for (const char* path : {"/srv/signs/shop", "/home/ana/My Signs/café-1", "/tmp/.hidden/a.b",
                             "/x/it's 100%/", "/"}) {
        // The tool itself is the reference, so no expected names are written down here. It ends
        // its output with a line break, hence the one added to our result.
        const CommandResult r = runCommand("systemd-escape --path " + shellQuoted(path));
        ASSERT_EQ(r.status, 0) << path;
        EXPECT_EQ(escapeUnitPath(path) + "\n", r.out) << path;
    }
}

TEST(TimerUnits, CalendarLinesAreEachRulesStartAndEnd) {
    const Schedule s = scheduleOf({{0, "mon-fri 11:00-14:00"},
                                   {1, "fri 22:00-02:00"},
                                   {2, "mon-sat 09:00-18:00 2026-11-25..2026-12-24"},
                                   {3, "every 12-30..01-01"},
                                   {4, "sat,sun 00:00-24:00"},
                                   {5, "mon-fri 11:00-14:00"}});
    // The order counts too: a rule's starts come before its ends. "fri 22:00-02:00" ends on
    // Saturday, and the end of "sat,sun 00:00-24:00" falls on Sunday and Monday at 00:00. A span
    // of dates is split by month, so 11-25..12-24 becomes 25..30 and 01..24. Message 5 repeats the
    // rule of message 0 and adds no line. The daily 03:30 line comes last and belongs to no rule.
    const std::vector<std::string> expected{
        "Mon..Fri *-*-* 11:00:00",
        "Mon..Fri *-*-* 14:00:00",
        "Fri *-*-* 22:00:00",
        "Sat *-*-* 02:00:00",
        "Mon..Sat 2026-11-25..30 09:00:00",
        "Mon..Sat 2026-12-01..24 09:00:00",
        "Mon..Sat 2026-11-25..30 18:00:00",
        "Mon..Sat 2026-12-01..24 18:00:00",
        "*-12-30..31 00:00:00",
        "*-01-01 00:00:00",
        "*-12-31 00:00:00",
        "*-01-01..02 00:00:00",
        "Sat..Sun *-*-* 00:00:00",
        "Mon,Sun *-*-* 00:00:00",
        "*-*-* 03:30:00",
    };
    EXPECT_EQ(calendarLines(s, {}), expected);
    for (const std::string& line : calendarLines(s, {}))
        EXPECT_EQ(
            runCommand("systemd-analyze calendar " + shellQuoted(line) + " >/dev/null 2>&1").status,
            0)
            << line;
}

TEST(TimerUnits, SystemdVerifiesTheUnitsOfAnAwkwardPath) {
    TempFolder dir;
    // Holds a single quote, double quotes, a percent sign, a dollar sign, a backslash and spaces,
    // which mean something to systemd's unit syntax or to the shell.
    const std::filesystem::path workspace = dir / "it's \"100%\" $HOME\\shop-1";
    const std::string name = unitName(workspace);
    const Schedule s = scheduleOf({{0, "mon-fri 11:00-14:00"}, {1, "every 12-01..12-24"}});
    const std::string service = serviceUnit(workspace, SIGNCAST_CLI, "");
    EXPECT_NE(service.find(R"(ExecStart=")" SIGNCAST_CLI R"(" -C ")"), std::string::npos);
    // In the unit a double quote gets a backslash, the percent sign is doubled so it is not read
    // as a specifier, the dollar sign so no variable is expanded, and the backslash so it stands
    // for itself.
    EXPECT_NE(service.find(R"(/it's \"100%%\" $$HOME\\shop-1" send --all)"), std::string::npos)
        << service;
    ASSERT_EQ(installUnits(dir.path(), name, service, timerUnit(workspace, calendarLines(s, {}))),
              "");
    const CommandResult verify = runCommand(
        "systemd-analyze verify --man=no " + shellQuoted((dir / (name + ".service")).string()) +
        " " + shellQuoted((dir / (name + ".timer")).string()) + " 2>&1");
    // Both checks are needed, since verify can print a complaint and still exit with 0.
    EXPECT_EQ(verify.status, 0) << verify.out;
    EXPECT_EQ(verify.out, "");

    std::string problem;
    EXPECT_TRUE(removeUnits(dir.path(), name, problem));
    EXPECT_EQ(problem, "");
    EXPECT_FALSE(std::filesystem::exists(dir / (name + ".service")));
    // The second removal finds nothing left to remove and says so by returning false.
    EXPECT_FALSE(removeUnits(dir.path(), name, problem));
}

TEST(TimerUnits, SummerTimeStartsAtTheJumpAndEndsWithoutARepeat) {
    // Must exist before forwardJumps is called, which finds the jumps of the process's own zone.
    ZoneForTest berlin("Europe/Berlin");
    const std::vector<ClockJump> jumps =
        forwardJumps(utcSeconds(2026, 1, 1), utcSeconds(2028, 1, 1));
    ASSERT_EQ(jumps.size(), 2u);
    EXPECT_EQ(formatWallMinute(wallMinuteOf(jumps[0].to)), "2026-03-29 03:00");
    // Hour and minute as one number: 159 is 01:59, the last minute before the clock goes to 03:00.
    EXPECT_EQ(jumps[0].from.hour * 100 + jumps[0].from.minute, 159);
    EXPECT_EQ(formatWallMinute(wallMinuteOf(jumps[1].to)), "2027-03-28 03:00");

    // 02:30 does not happen on either night: it takes effect at 03:00. A rule on other days
    // gets no line.
    const std::vector<std::string> lines =
        calendarLines(scheduleOf({{0, "02:30-05:00"}, {1, "mon 02:15-04:00"}}), jumps);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "2026-03-29 03:00:00"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "2027-03-28 03:00:00"), 1);
    // Two starts and two ends make four, the two jump nights make six, and the daily 03:30 line
    // makes seven.
    EXPECT_EQ(lines.size(), 7u);

    // As systemd runs them: on the spring night the first send is at 03:00 ...
    std::vector<std::string> spring;
    for (const std::string& line : lines) {
        // One iteration gives the first elapse of each line after midnight of the jump night; the
        // earliest of them all is the one checked below.
        const auto e = elapses(line, "2026-03-29 00:00", 1);
        if (!e.empty()) spring.push_back(e[0]);
    }
    // By date and time, past the weekday's name.
    std::sort(spring.begin(), spring.end(),
              [](const std::string& a, const std::string& b) { return a.substr(4) < b.substr(4); });
    ASSERT_FALSE(spring.empty());
    EXPECT_EQ(spring[0], "Sun 2026-03-29 03:00:00 CEST");
    // ... and on the autumn night 02:30 comes twice but is sent once.
    const auto autumn = elapses("*-*-* 02:30:00", "2026-10-25 00:00", 2);
    EXPECT_EQ(autumn, (std::vector<std::string>{"Sun 2026-10-25 02:30:00 CEST",
                                                "Mon 2026-10-26 02:30:00 CET"}));
}

TEST(TimerUnits, CrontabLinesQuoteThePathForTheShellAndForCron) {
    const Schedule s = scheduleOf({{0, "sat,sun 10:00-12:30"}, {1, "every 12-24..12-26"}});
    std::string problem;
    const auto lines = cronLines(s, "/srv/it's 100%", "/usr/bin/signcast-cli", problem);
    // Two layers of quoting. For the shell, the path's single quote closes the quoted text, is
    // written as \' and opens it again; for cron, the percent sign needs a backslash, or it would
    // end the command there.
    const std::string command = " '/usr/bin/signcast-cli' -C '/srv/it'\\''s 100\\%' send --all";
    EXPECT_EQ(lines,
              (std::vector<std::string>{"0 10 * * 0,6" + command, "30 12 * * 0,6" + command,
                                        "0 0 24-26 12 *" + command, "0 0 25-27 12 *" + command,
                                        "30 3 * * *" + command}));
    // No quoting can carry a line break within one crontab line, so the answer is an empty list
    // and a problem text.
    EXPECT_TRUE(cronLines(s, "/srv/a\nb", "/usr/bin/signcast-cli", problem).empty());
    EXPECT_EQ(problem, "a crontab line cannot hold a path with a line break");
}

}  // namespace
}  // namespace signcast
