// signcast-cli runs, schedule and send --all as a script uses them, and the installed service's
// command run against signsim at chosen moments.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "render/png_image.h"
#include "schedule/week_picture.h"
#include "support/run_command.h"
#include "support/signsim_process.h"
#include "support/tcp_sign.h"
#include "support/temp_folder.h"

namespace signcast {
namespace {

using namespace signcast::testing;
using nlohmann::json;

// A workspace of three messages whose sign is a signsim on loopback; stderr joins stdout.
struct SignWorkspace {
    TempFolder dir;
    Signsim sim;
    std::string path;
    // Count the simulator's state is expected to have reached. shows() raises it by two before it
    // looks, so call shows() once after each send that reaches the sign; a send passed over would
    // leave later looks two behind.
    int transmissions = 0;

    // The order of the members matters: the folder is there before the simulator gets its state
    // file in it, and the simulator is up before init, which needs sim.tcpPort. On the way out the
    // simulator goes before its folder.
    explicit SignWorkspace(const std::string& folder = "shop")
        : sim(SIGNSIM_PATH, dir / "state.json",
              std::filesystem::path(SIGNCAST_RESOURCE_DIR) / "profiles" / "SHOP80.ini") {
        path = (dir / folder).string();
        EXPECT_EQ(cli("init " + shellQuoted(path) +
                      " --display SHOP80 --ip 127.0.0.1:" + std::to_string(sim.tcpPort))
                      .status,
                  0);
        const char* texts[] = {"Coffee", "Lunch menu", "Closed"};
        for (int m = 0; m < 3; ++m)
            EXPECT_EQ(run("set " + std::to_string(m + 1) + " " + shellQuoted(texts[m])).status, 0);
    }
    // Static, so that a workspace with no simulator behind it can be made too. The redirection
    // comes last, so expected texts hold errors and output together; a test that needs them apart
    // calls runCommand itself.
    static CommandResult cli(const std::string& args) {
        return runCommand(std::string(SIGNCAST_CLI) + " " + args + " 2>&1");
    }
    CommandResult run(const std::string& args) const {
        return cli("-C " + shellQuoted(path) + " " + args);
    }
    // The texts the sign runs after one more send, in its run sequence.
    std::vector<std::string> shows() {
        transmissions += 2;  // the search's question and the transmission
        const json state = signsimState(dir / "state.json", transmissions);
        std::vector<std::string> out;
        // Each character of the run sequence is the key of one text file. Walking the string, not
        // the map, gives the texts in the order the sign runs them.
        for (char label : state["runSequence"].get<std::string>())
            out.push_back(textOf(state["textFiles"][std::string(1, label)]));
        return out;
    }
};

// The name of the one unit file with this suffix in the folder.
std::string unitFile(const std::filesystem::path& folder, const std::string& suffix) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == suffix) return entry.path().filename().string();
    return {};
}

TEST(RunsCommand, SetsPrintsAndClearsAMessagesRules) {
    SignWorkspace sign;
    CommandResult set = sign.run("runs 2 'mon-fri 11:00-14:00' 'Sat 10:00-12:00'");
    EXPECT_EQ(set.status, 0) << set.out;
    EXPECT_EQ(sign.run("runs 2").out, "mon-fri 11:00-14:00\nsat 10:00-12:00\n");
    EXPECT_EQ(sign.run("runs 1").out, "");
    // The file numbers messages as the command does.
    const std::string file = sign.dir.read("shop/schedule.txt");
    // The leading line break ties the 2 to the start of a line, so a line for message 12 would not
    // match.
    EXPECT_NE(file.find("\n2 mon-fri 11:00-14:00\n2 sat 10:00-12:00\n"), std::string::npos) << file;

    // A rule it cannot read changes nothing.
    CommandResult refused = sign.run("runs 2 'mon-fry 11:00-14:00'");
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out,
              "signcast-cli: runs: wrong argument: cannot read the rule 'mon-fry 11:00-14:00' at "
              "'mon-fry'\nTry 'signcast-cli --help' for more information.\n");
    EXPECT_EQ(sign.run("runs 2 '-fri'").status, 2);
    // 8 is a number a message may have, but this workspace holds three, so the answer names the
    // message. 256 is outside the range and is refused with status 2, like a rule that cannot be
    // read.
    EXPECT_EQ(sign.run("runs 8 mon").out, "signcast-cli: there is no message 8\n");
    EXPECT_EQ(sign.run("runs 256 mon").status, 2);
    EXPECT_EQ(sign.run("runs 2").out, "mon-fri 11:00-14:00\nsat 10:00-12:00\n");

    // The order of the redirections counts: stderr is joined to the captured output first, then
    // stdout alone goes to /dev/full, where writes fail for want of space. The other way round the
    // error text would be lost there too.
    CommandResult full = runCommand(std::string(SIGNCAST_CLI) + " -C " + shellQuoted(sign.path) +
                                    " runs 2 2>&1 >/dev/full");
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.out, "signcast-cli: cannot write to standard output: No space left on device\n");

    // "--" ends the options: after it every word is a rule, "--none" too.
    EXPECT_EQ(sign.run("runs 2 -- --none").status, 2);
    EXPECT_EQ(sign.run("runs 2 -- 'sun 09:00-12:00'").status, 0);
    EXPECT_EQ(sign.run("runs 2 --").out, "sun 09:00-12:00\n");

    EXPECT_EQ(sign.run("runs 2 --none").status, 0);
    EXPECT_EQ(sign.run("runs 2").out, "");
    // With no rule left the file goes: the workspace is as it was.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(sign.path) / "schedule.txt"));
}

TEST(ScheduleCommand, PrintsEachChangeOfTheWeekAndWhatRunsAtAMoment) {
    SignWorkspace sign;
    ASSERT_EQ(sign.run("runs 2 'mon-fri 11:00-14:00'").status, 0);
    ASSERT_EQ(sign.run("runs 3 'sun'").status, 0);
    // Three days from a Friday. The first line is what runs at the start, and another comes only
    // where that changes. Saturday has none: message 1, which has no rule, runs alone from Friday
    // 14:00 until message 3 joins it at midnight on Sunday.
    CommandResult week = sign.run("schedule --from 2026-12-18 --days 3");
    EXPECT_EQ(week.status, 0) << week.out;
    EXPECT_EQ(week.out,
              "2026-12-18 Fri 00:00  1\n"
              "2026-12-18 Fri 11:00  1 2\n"
              "2026-12-18 Fri 14:00  1\n"
              "2026-12-20 Sun 00:00  1 3\n");
    EXPECT_EQ(sign.run("schedule --at '2026-12-21 12:30'").out, "2026-12-21 Mon 12:30  1 2\n");
    EXPECT_EQ(sign.run("schedule --at 2026-12-21").status, 2);
    EXPECT_EQ(sign.run("schedule --days 0").status, 2);
    EXPECT_EQ(sign.run("schedule --from 2026-02-30").status, 2);
}

TEST(ScheduleCommand, DrawsTheWeekAsAPictureAndSaysWhenItCannotWriteIt) {
    SignWorkspace sign;
    ASSERT_EQ(sign.run("runs 2 'mon-fri 11:00-14:00'").status, 0);
    // The command is given in the folder above the workspace, so that a path wrongly taken from
    // the workspace would put the picture in shop and the read below would fail.
    CommandResult drawn =
        runCommand("cd " + shellQuoted(sign.dir.path().string()) + " && " + SIGNCAST_CLI +
                   " -C shop schedule --png week.png " + "--from 2026-12-14 2>&1");
    ASSERT_EQ(drawn.status, 0) << drawn.out;
    // Relative to where the command was given; a row for each of the three messages.
    const std::optional<Image> week = readPng(sign.dir / "week.png");
    ASSERT_TRUE(week);
    // Must describe the same week and rows as the command drew, or the samples below fall
    // elsewhere. Messages count from 0 here, so row 1 is the one that got its rule as message 2.
    WeekPicture shape;
    shape.firstDay = dayOf(*parseWallMinute("2026-12-14 00:00"));
    shape.messages = {0, 1, 2};
    EXPECT_EQ((Size{week->width, week->height}), weekPictureSize(shape));
    // Takes the pixel at the moment's column, halfway down the row, and masks off the opaque bits
    // so that it compares with a bare colour.
    const auto pixel = [&](const char* moment, std::size_t row) {
        const int x = weekX(shape, *parseWallMinute(moment));
        const int y = weekRowY(row) + kWeekRowHeight / 2;
        return week->pixels[static_cast<std::size_t>(y * week->width + x)] & ~kOpaque;
    };
    EXPECT_EQ(pixel("2026-12-15 12:00", 1), kWeekBar);
    EXPECT_NE(pixel("2026-12-19 12:00", 1), kWeekBar);
    EXPECT_EQ(pixel("2026-12-19 12:00", 0), kWeekBar);

    CommandResult unwritable = sign.run("schedule --png /nonexistent/week.png");
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_EQ(unwritable.out, "signcast-cli: cannot write /nonexistent/week.png\n");
    EXPECT_EQ(sign.run("schedule --png week.png --days 3").status, 2);
    EXPECT_EQ(sign.run("schedule --png week.png --at '2026-12-21 12:30'").status, 2);
}

TEST(ScheduleCommand, TheInstalledServiceSendsWhatIsDueAtEachMoment) {
    SignWorkspace sign("my shop's sign");
    ASSERT_EQ(sign.run("runs 2 'mon-fri 11:00-14:00'").status, 0);
    ASSERT_EQ(sign.run("runs 3 'sun'").status, 0);
    TempFolder config;
    // Sends the units to a temporary folder instead of the real user's configuration. The later
    // runs and uninstall commands need the same setting, or they would look for the timer
    // elsewhere.
    const std::string env = "XDG_CONFIG_HOME=" + shellQuoted(config.path().string()) + " ";
    CommandResult installed = runCommand(env + SIGNCAST_CLI + " -C " + shellQuoted(sign.path) +
                                         " schedule install --user 2>&1");
    ASSERT_EQ(installed.status, 0) << installed.out;

    // The service's command, as systemd would split it: each word in double quotes or bare.
    const std::filesystem::path units = config / "systemd" / "user";
    const std::string service = config.read("systemd/user/" + unitFile(units, ".service"));
    const std::size_t start = service.find("ExecStart=") + 10;
    std::string command = service.substr(start, service.find('\n', start) - start);
    EXPECT_EQ(command, "\"" SIGNCAST_CLI "\" -C \"" + sign.path + "\" send --all");
    // Turns systemd's quoting into the shell's: a double quote becomes a single one, and an
    // apostrophe closes the quote, adds an escaped apostrophe and opens it again, so shop's
    // becomes shop'\''s. This works because the apostrophe stands inside a double-quoted word.
    std::string shell;
    for (char c : command)
        shell += c == '\'' ? std::string("'\\''") : c == '"' ? "'" : std::string(1, c);

    EXPECT_EQ(runCommand(shell + " --at '2026-12-18 12:00' 2>&1").status, 0);
    EXPECT_EQ(sign.shows(), (std::vector<std::string>{"Coffee", "Lunch menu"}));
    // On Sunday the second message is left out. Its mon-fri window next opens on Monday the 21st
    // at 11:00, which is the moment the output names.
    CommandResult sunday = runCommand(shell + " --at '2026-12-20 12:00' 2>&1");
    EXPECT_EQ(sunday.status, 0);
    EXPECT_NE(sunday.out.find("Messages left out, not due now: 1, until 2026-12-21 11:00."),
              std::string::npos)
        << sunday.out;
    EXPECT_EQ(sign.shows(), (std::vector<std::string>{"Coffee", "Closed"}));
    EXPECT_EQ(runCommand(shell + " --ignore-schedule 2>&1").status, 0);
    EXPECT_EQ(sign.shows(), (std::vector<std::string>{"Coffee", "Lunch menu", "Closed"}));

    // Changing the programme writes the installed timer again.
    const std::string timerName = unitFile(units, ".timer");
    // No rule so far starts or ends on a Saturday. Checking that first shows that the Saturday
    // line found below came from the new rule.
    EXPECT_EQ(config.read("systemd/user/" + timerName).find("OnCalendar=Sat"), std::string::npos);
    ASSERT_EQ(runCommand(env + SIGNCAST_CLI + " -C " + shellQuoted(sign.path) +
                         " runs 1 'sat 08:00-12:00' 2>&1")
                  .status,
              0);
    EXPECT_NE(config.read("systemd/user/" + timerName).find("OnCalendar=Sat *-*-* 08:00:00"),
              std::string::npos);

    CommandResult removed = runCommand(env + SIGNCAST_CLI + " -C " + shellQuoted(sign.path) +
                                       " schedule uninstall --user 2>&1");
    EXPECT_EQ(removed.status, 0) << removed.out;
    EXPECT_TRUE(std::filesystem::is_empty(units));
}

TEST(ScheduleCommand, ADamagedScheduleSendsNothingAndIsKept) {
    SignWorkspace sign;
    const std::string damaged = "1 mon\n2 mon-fry 11:00-14:00\n";
    sign.dir.write("shop/schedule.txt", damaged);
    const std::string said =
        "File error: The schedule schedule.txt cannot be read: line 2: cannot read 'mon-fry' The "
        "file is kept as it is; mend it, or remove it to run every message that is on.\n";
    CommandResult sent = sign.run("send --all");
    EXPECT_EQ(sent.status, 1);
    EXPECT_EQ(sent.out, said);
    EXPECT_EQ(sign.run("runs 1 tue").out, said);
    EXPECT_EQ(sign.run("schedule").out, said);
    EXPECT_EQ(sign.dir.read("shop/schedule.txt"), damaged);
    // --ignore-schedule does not read it.
    EXPECT_EQ(sign.run("send --all --ignore-schedule").status, 0);
    // This first look asks for two transmissions, those of the send just made, so the refused send
    // before it added none.
    EXPECT_EQ(sign.shows(), (std::vector<std::string>{"Coffee", "Lunch menu", "Closed"}));
}

// Two shops, each with its sign, and a third whose sign does not answer (nothing listens on its
// port): each sends in turn or at once, one line each, and the run fails for the third alone.
TEST(SeveralWorkspaces, EachSendsToItsOwnSignAndSaysHowItWent) {
    SignWorkspace lunch("lunch"), bar("bar");
    ASSERT_EQ(lunch.run("runs 2 'mon-fri 11:00-14:00'").status, 0);
    // The temporary sign lends its port number and is destroyed at the end of its statement, so a
    // connection there is refused at once and no timeout has to pass.
    int closedPort = 0;
    { closedPort = TcpSign(nullptr, false).port; }
    const std::string away = (bar.dir / "away").string();
    ASSERT_EQ(SignWorkspace::cli("init " + shellQuoted(away) +
                                 " --display SHOP80 --ip 127.0.0.1:" + std::to_string(closedPort))
                  .status,
              0);
    const std::string both = "-C " + shellQuoted(lunch.path) + " -C " + shellQuoted(bar.path);
    const std::string lunchSent =
        lunch.path + ": sent to 127.0.0.1:" + std::to_string(lunch.sim.tcpPort) + "\n";
    const std::string barSent =
        bar.path + ": sent to 127.0.0.1:" + std::to_string(bar.sim.tcpPort) + "\n";

    // Without 2>&1 the captured text is stdout alone, and it must be these two lines in the order
    // of the -C options. At Saturday noon lunch leaves out message 2, while bar has no schedule
    // and sends all three.
    CommandResult sent =
        runCommand(std::string(SIGNCAST_CLI) + " " + both + " send --all --at '2026-12-19 12:00'");
    EXPECT_EQ(sent.status, 0);
    EXPECT_EQ(sent.out, lunchSent + barSent);
    EXPECT_EQ(lunch.shows(), (std::vector<std::string>{"Coffee", "Closed"}));
    EXPECT_EQ(bar.shows(), (std::vector<std::string>{"Coffee", "Lunch menu", "Closed"}));

    // With --parallel the sends may overlap, yet the lines must keep the order of the -C options.
    // It is Friday noon now, so lunch's message 2 is due. Both signs are looked at in each round
    // to keep their counts in step.
    for (const char* how : {"", " --parallel"}) {
        CommandResult failed =
            runCommand(std::string(SIGNCAST_CLI) + " " + both + " -C " + shellQuoted(away) +
                       " send --all" + how + " --at '2026-12-18 12:00' 2>/dev/null");
        EXPECT_EQ(failed.status, 1) << how;
        EXPECT_EQ(failed.out.substr(0, lunchSent.size() + barSent.size()), lunchSent + barSent)
            << how;
        EXPECT_EQ(failed.out.substr(lunchSent.size() + barSent.size()),
                  away + ": failed: Error # 4: Check communication port 127.0.0.1 " +
                      std::to_string(closedPort) + "; (111: Connection refused)\n")
            << how;
        EXPECT_EQ(lunch.shows(), (std::vector<std::string>{"Coffee", "Lunch menu", "Closed"}));
        EXPECT_EQ(bar.shows(), (std::vector<std::string>{"Coffee", "Lunch menu", "Closed"}));
    }

    // Other commands take one workspace.
    for (const char* refused : {"list", "send --one 1", "runs 1", "schedule"}) {
        CommandResult wrong =
            runCommand(std::string(SIGNCAST_CLI) + " " + both + " " + refused + " 2>&1");
        EXPECT_EQ(wrong.status, 2) << refused << wrong.out;
    }
    // Sending at once is refused when only one workspace is given.
    EXPECT_EQ(lunch.run("send --all --parallel").status, 2);

    // One timer a workspace.
    TempFolder config;
    CommandResult installed =
        runCommand("XDG_CONFIG_HOME=" + shellQuoted(config.path().string()) + " " + SIGNCAST_CLI +
                   " " + both + " schedule install --user 2>&1");
    EXPECT_EQ(installed.status, 0) << installed.out;
    // Only timers are counted, as each workspace also gets a service file.
    int timers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(config / "systemd" / "user"))
        timers += entry.path().extension() == ".timer";
    EXPECT_EQ(timers, 2);
}

}  // namespace
}  // namespace signcast
