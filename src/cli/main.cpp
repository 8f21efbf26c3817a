// signcast-cli: the editor's core without windows, for scripts and for looking into a workspace.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/copy_command.h"
#include "cli/play_command.h"
#include "cli/render_commands.h"
#include "cli/schedule_commands.h"
#include "cli/script_commands.h"
#include "cli/sign_commands.h"
#include "cli/stderr_ui.h"
#include "cli/transmission_command.h"
#include "platform/codepage.h"
#include "platform/program_files.h"
#include "store/maintenance_dump.h"
#include "store/message_files.h"
#include "transport/network_address.h"
#include "workspace/message_json.h"
#include "workspace/opened_workspace.h"
#include "workspace/workspace.h"

namespace signcast {
namespace {

constexpr int kFailure = 1;
// Kept apart from kFailure so that a script can tell a mistyped command from one that was tried
// and failed. Where several statuses are merged, the larger number is the one that counts.
constexpr int kUsage = 2;

// Printed with fputs, not as a format, so a percent sign in it needs no doubling. The ranges and
// defaults it names are written again in the parsing code, such as COM 0 to 9 in 'init', and the
// two must change together.
constexpr const char* kUsageText =
    "Usage: signcast-cli init DIR --display NAME [--ip ADDR[:PORT] | [--com N] [--serial DEV]] "
    "[--demo]\n"
    "       signcast-cli [-C DIR] list\n"
    "       signcast-cli [-C DIR] dump N\n"
    "       signcast-cli [-C DIR] export N\n"
    "       signcast-cli [-C DIR] import N FILE [--strict] [--fit]\n"
    "       signcast-cli [-C DIR] set N [--header TEXT] [--off] [--strict] [--fit] [--] TEXT\n"
    "       signcast-cli [-C DIR] show N [--header]\n"
    "       signcast-cli [-C DIR] copy N --to DIR [--as M] [--strict] [--fit]\n"
    "       signcast-cli [-C DIR] transmission (--all | --one N [--and-all]) "
    "[--clock YYYY-MM-DDTHH:MM] [--hex] [VALUES]\n"
    "       signcast-cli [-C DIR] send (--all [--at \"YYYY-MM-DD HH:MM\"] [--ignore-schedule] | "
    "--one N [--and-all]) [VALUES]\n"
    "       signcast-cli -C DIR -C DIR... send --all [--parallel] [--at ...] [--ignore-schedule] "
    "[VALUES]\n"
    "         VALUES: [--set NAME=VALUE]... [--values FILE [--row K]]\n"
    "       signcast-cli [-C DIR] runs N [[--] RULE... | --none]\n"
    "       signcast-cli [-C DIR] schedule [--from YYYY-MM-DD] [--days N | --png FILE.png] | "
    "--at \"YYYY-MM-DD HH:MM\"\n"
    "       signcast-cli [-C DIR]... schedule (install [--user] | uninstall [--user] | --cron)\n"
    "       signcast-cli [-C DIR] play (--all | --one N) [--seconds S] [--fps F] [--zoom 0..7]\n"
    "                                  [--clock YYYY-MM-DDTHH:MM] (-o FILE.gif | --warnings)\n"
    "       signcast-cli [-C DIR] find-sign\n"
    "       signcast-cli [-C DIR] render N [--zoom 0..7] [--header] [--size WxH] -o FILE.png\n"
    "       signcast-cli [-C DIR] fonts (widths | glyph SLOT CODE | sheet -o FILE.png)\n"
    "The LED sign editor's workspaces and sign links, without windows.\n"
    "\n"
    "Commands work on the workspace in the current folder, or in DIR with -C.\n"
    "Several -C: send --all sends each workspace to its own sign, one after the other (or all at\n"
    "once with --parallel), one line per workspace, sent or why not; schedule install, uninstall\n"
    "and --cron do each workspace in turn (one timer each). Other commands take one -C.\n"
    "  init          make a workspace for a shipped display profile; --ip names a sign on the\n"
    "                network (ADDR 1.2.3.4, sign.local or [::1], port 3001 unless given), --com a\n"
    "                sign on serial port N (1 with --serial), --serial DEV its device (such as\n"
    "                /dev/ttyUSB0, kept as [Ports] COMn= in Editor.ini), --demo adds the demo\n"
    "                messages\n"
    "  list          one line per message: number, on/off, length, header length, text\n"
    "  dump, export  a message as the maintenance dump or as JSON; import reads JSON\n"
    "  set, show     a message in the text form: \"{red}Open {flash}now\\n{time}\"; --off "
    "switches\n"
    "                it off; text in other alphabets is transliterated (--strict refuses it)\n"
    "  copy          message N and its header into the workspace DIR (as message M), re-wrapped\n"
    "                and adapted to its sign: what it lacks becomes the nearest it offers, each\n"
    "                change one line on stderr; --strict refuses any change but the wrap, --fit\n"
    "                cuts a header the sign has no room for\n"
    "  transmission  the bytes Send All (--all) or Preview (--one N) would send, to stdout\n"
    "  send          sends them to the sign; find-sign asks the sign what it is\n"
    "                Placeholders {= NAME} take their values from --set, or from a FILE of\n"
    "                NAME=VALUE lines, or from row K of a CSV FILE whose first row names them\n"
    "                --all sends the messages that are on and due now (or --at a moment) by the\n"
    "                workspace's programme; --ignore-schedule sends every message that is on\n"
    "  runs          a message's run rules, one per argument: 'mon-fri 11:00-14:00',\n"
    "                'sun 00:00-24:00', 'fri 22:00-02:00' (past midnight),\n"
    "                'mon-sat 09:00-18:00 2026-12-01..2026-12-24', 'every 12-01..12-24';\n"
    "                without rules prints them, --none clears them (the message runs whenever\n"
    "                it is on)\n"
    "  schedule      each change time of the week (or --days N from --from DATE) and what runs\n"
    "                from then; --at what runs at that moment; --png draws the week (this one,\n"
    "                or from --from DATE) as a picture: a row for each message that is on, bars\n"
    "                where it runs, now marked; install writes systemd units that\n"
    "                send at the change times (system-wide, or --user), uninstall removes them,\n"
    "                --cron prints crontab lines instead\n"
    "  render        a message as the editor draws it, as PNG; fonts shows the font files\n"
    "Messages are numbered from 1, as the editor shows them (message 1 is kept in msg0).\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Exit status: 0 done; 1 the command failed (no such message, no answer from the sign, a file\n"
    "that cannot be read or written; with several -C: any workspace failed); 2 the command line\n"
    "is wrong.\n";

// One line naming what is wrong, then where to find the right form.
int usageError(const std::string& what) {
    // Goes to stderr so that stdout holds nothing but a command's real output.
    std::fprintf(stderr, "signcast-cli: %s\nTry 'signcast-cli --help' for more information.\n",
                 what.c_str());
    return kUsage;
}

int wrongArgument(std::string_view command, const std::string& wrong) {
    return usageError(std::string(command) + ": wrong argument: " + wrong);
}

// One command's workspace in `folder`, its reports on stderr.
struct Session {
    // The order of these members matters: reports refers to ui, and workspace is given reports, so
    // each must be built before the next and destroyed after it.
    StderrUi ui;
    Reports reports{ui};
    OpenedWorkspace workspace;

    explicit Session(std::filesystem::path folder)
        : workspace(std::move(folder), shippedResources() / "templates", reports) {}

    // Only a folder that is not a workspace gets its message here; for any other problem this just
    // returns false. The folder is made canonical first, so that '.' is shown as a real path; if
    // that fails, the error is dropped and the message is still given.
    bool open() {
        const OpenProblem problem = workspace.open();
        if (problem == OpenProblem::NotAWorkspace) {
            std::error_code ignored;
            ui.say("signcast-cli: " +
                   notAWorkspace(std::filesystem::weakly_canonical(workspace.folder(), ignored)));
        }
        return problem == OpenProblem::None;
    }
};

// The start of a message's text as one line of UTF-8.
std::string preview(const MessageBuffer& buffer, std::size_t width) {
    std::string out;
    // The width is counted in bytes of UTF-8 and tested before each character, so the result can
    // pass it by the length of the last piece. With width 48 and 47 bytes so far, an animation
    // still adds its whole 11-byte word.
    for (int p = 0; p < buffer.length && out.size() < width; ++p) {
        std::uint8_t c = buffer.text.chars[static_cast<std::size_t>(p)];
        // The two breaks and the animation mark are tested before the general test for codes below
        // 32, which would otherwise turn such a code into a question mark.
        if (c == kHardBreak)
            out += " | ";
        else if (c == kSoftBreak)
            out += ' ';
        else if (c == kAnimationPlaceholder)
            out += "[animation]";
        else if (c < 32)
            out += '?';
        else
            appendUtf8(out, c);
    }
    return out;
}

int list(OpenedWorkspace& workspace) {
    MessageFiles& files = workspace.files();
    MessageBuffer& buffer = workspace.buffer();
    // This is the number of the last message, not a count, hence the <= in the loop: a last number
    // of 4 prints five lines.
    const int last = files.lastMessageNumber();
    for (int n = 0; n <= last; ++n) {
        int headerLength = files.headerLength(n);
        // One buffer serves all the messages, so it is emptied before each load.
        clearBuffer(buffer, ClearKind::KeepAttributes);
        files.loadMessage(buffer, n);
        std::printf("%3d  %-3s  %4d  %3d  %s\n", shownNumber(n),
                    buffer.messageIsOff() ? "off" : "on", buffer.length, headerLength,
                    preview(buffer, 48).c_str());
    }
    return 0;
}

// A message past the last one has no file: commands that read one say so and fail alike.
bool messageExists(const MessageFiles& files, int n) {
    // Tests the upper end only. Numbers count from 0 here, and shownNumber gives the form the user
    // typed.
    if (n <= files.lastMessageNumber()) return true;
    std::fprintf(stderr, "signcast-cli: there is no message %d\n", shownNumber(n));
    return false;
}

int dump(OpenedWorkspace& workspace, int n) {
    MessageFiles& files = workspace.files();
    if (!messageExists(files, n) || !messageReadable(files, n)) return kFailure;
    files.loadMessage(workspace.buffer(), n);
    std::printf("%s : %d\n", maintenanceDump(workspace.buffer()).c_str(),
                workspace.buffer().length);
    return 0;
}

int exportCommand(OpenedWorkspace& workspace, int n) {
    MessageFiles& files = workspace.files();
    if (!messageExists(files, n) || !messageReadable(files, n)) return kFailure;
    // Indented by two spaces. Written through cout while other commands use printf; main's check
    // of stdout covers both, as the two streams are synchronized by default.
    std::cout << exportMessage(files, workspace.buffer(), n).dump(2) << '\n';
    return 0;
}

int importCommand(OpenedWorkspace& workspace, int n, const char* path, Strictness strictness,
                  HeaderFit fit) {
    // Unlike dump and export, this does not ask for messageExists, so a number past the last
    // message is not refused at this point.
    if (!messageReadable(workspace.files(), n)) return kFailure;
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "signcast-cli: cannot read %s\n", path);
        return kFailure;
    }
    // The last argument turns exceptions off: bad JSON comes back as a discarded value, which the
    // next test catches.
    nlohmann::json message = nlohmann::json::parse(in, nullptr, false);
    if (message.is_discarded()) {
        std::fprintf(stderr, "signcast-cli: %s is not valid JSON\n", path);
        return kFailure;
    }
    // A null result ends the command before anything is imported.
    const auto* animations = signAnimations(workspace);
    if (!animations) return kFailure;
    const Fonts& fonts = workspace.fonts();
    std::vector<Substitution> substitutions;
    std::string cut;
    std::string problem =
        importMessage(workspace.files(), workspace.buffer(), fonts, workspace.reports(),
                      *animations, n, message, strictness, &substitutions, fit, &cut);
    // Substitutions and a cut header are told only after the import has succeeded; on failure the
    // problem is the one line printed here.
    if (!problem.empty()) {
        std::fprintf(stderr, "signcast-cli: %s: %s\n", path, problem.c_str());
        return kFailure;
    }
    if (!cut.empty()) std::fprintf(stderr, "signcast-cli: %s: %s\n", path, cut.c_str());
    reportSubstitutions(substitutions);
    return 0;
}

// `init DIR`, DIR within `base` (the folder -C gave, if any).
int init(const std::filesystem::path& base, const std::vector<std::string_view>& args) {
    // The folder must come first, so an option in its place is refused and not taken for a
    // folder's name.
    if (args.empty() || args[0].starts_with("-"))
        return wrongArgument("init", "the folder DIR comes first");
    WorkspaceOptions options;
    DemoMessages demo = DemoMessages::Leave;
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == "--demo") {
            demo = DemoMessages::Add;
            continue;
        }
        const bool known =
            arg == "--display" || arg == "--com" || arg == "--ip" || arg == "--serial";
        if (!known) return wrongArgument("init", std::string(arg));
        if (i + 1 >= args.size())
            return wrongArgument("init", std::string(arg) + " without its value");
        // Steps over the value, whatever it is. An option given twice keeps the later value, since
        // each branch simply assigns.
        std::string_view value = args[++i];
        if (arg == "--display") {
            options.display = value;
        } else if (arg == "--serial") {
            options.serialDevice = value;
        } else if (arg == "--com") {
            options.comPort = wholeNumber(value, 0, 9);
            if (!options.comPort)
                return wrongArgument("init", "--com " + std::string(value) + " (COM 0 to 9)");
        } else {
            // The current port goes in as the one to use when the address names none. After an
            // address with a port, a second --ip without one therefore gets the first one's port
            // as its default.
            auto address = parseNetworkAddress(value, options.ipPort);
            if (!address)
                return wrongArgument(
                    "init",
                    "--ip " + std::string(value) +
                        " (an address such as 192.168.1.20, sign.local:3001 or [::1]:3001)");
            options.ipHost = address->host;
            options.ipPort = address->port;
        }
    }
    if (options.display.empty()) return wrongArgument("init", "--display NAME missing");
    // A serial device needs a port number to be filed under, so --serial alone gets port 1. This
    // has to come before the next test: it is what makes '--ip A --serial D' count as both kinds
    // of link and be refused, although --com was never typed.
    if (!options.serialDevice.empty() && !options.comPort) options.comPort = 1;
    if (options.ipHost && options.comPort)
        return wrongArgument("init", "--ip and --com or --serial together");
    StderrUi ui;
    const std::string problem =
        createWorkspace(base / args[0], shippedResources(), options, demo, ui);
    if (!problem.empty()) {
        std::fprintf(stderr, "signcast-cli: %s\n", problem.c_str());
        return kFailure;
    }
    return 0;
}

// --help, --version and -C FOLDER, which come before the command: the status when one of them
// ends the run. The folders are left in `folders`: one for any command, several for the commands
// that take them.
std::optional<int> takeProgramOptions(std::vector<std::string_view>& args,
                                      std::vector<std::filesystem::path>& folders) {
    // Looked at in first place only: after a -C or a command, these words are left to the code
    // that reads the rest.
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(kUsageText, stdout);
        return 0;
    }
    if (!args.empty() && args[0] == "--version") {
        std::printf("signcast-cli %s\n", SIGNCAST_VERSION);
        return 0;
    }
    // Each round removes the option and its folder, so '-C a -C b send --all' leaves two folders
    // and 'send --all'. A folder's existence is not tested in this loop.
    while (!args.empty() && args[0] == "-C") {
        if (args.size() < 2) return usageError("-C without its folder");
        folders.emplace_back(args[1]);
        args.erase(args.begin(), args.begin() + 2);
    }
    // One folder is the command's working folder: it must be one that could be entered.
    std::error_code ignored;
    // Entering a folder takes the execute permission, so being a directory is not enough. With
    // several folders this test is skipped: each is opened in its own session, and a bad one fails
    // there without stopping the others of a send.
    if (folders.size() == 1 && (!std::filesystem::is_directory(folders[0], ignored) ||
                                ::access(folders[0].c_str(), X_OK) != 0)) {
        std::fprintf(stderr, "signcast-cli: cannot enter %s\n", folders[0].c_str());
        return kFailure;
    }
    return std::nullopt;
}

// dump, export and import: a message number, then for import a file, --strict and --fit.
int runMessageCommand(Session& s, std::string_view command, std::vector<std::string_view> args,
                      const std::filesystem::path& startFolder) {
    // The count of words that must remain once the options are gone: number and FILE for import,
    // the number alone for the others.
    const std::size_t wanted = command == "import" ? 2 : 1;
    if (args.empty()) return wrongArgument(command, "message number missing");
    std::string wrong;
    std::optional<int> n = messageArgument(args[0], wrong);
    if (!n) return wrongArgument(command, wrong);
    Strictness strictness = Strictness::Transliterate;
    HeaderFit fit = HeaderFit::Refuse;
    // Takes options off the end, each at most once, and never goes below the wanted count. '3
    // f.json --strict --fit' shrinks from four words to two. In '3 --strict' there are just two
    // words, so --strict is taken as the file's name. A second --strict stays in place and is
    // refused below as one word too many.
    while (command == "import" && args.size() > wanted &&
           ((args.back() == "--strict" && strictness == Strictness::Transliterate) ||
            (args.back() == "--fit" && fit == HeaderFit::Refuse))) {
        if (args.back() == "--strict")
            strictness = Strictness::Strict;
        else
            fit = HeaderFit::Cut;
        args.pop_back();
    }
    // Only import can fail here, since the number was already found present above.
    if (args.size() < wanted) return wrongArgument(command, "FILE missing");
    if (args.size() > wanted) return wrongArgument(command, std::string(args[wanted]));
    // Opened after the arguments are checked, so a wrong command line gives status 2 even in a
    // folder that is no workspace.
    if (!s.open()) return kFailure;
    if (command == "dump") return dump(s.workspace, *n);
    if (command == "export") return exportCommand(s.workspace, *n);
    const std::string path = (startFolder / args[1]).string();
    return importCommand(s.workspace, *n, path.c_str(), strictness, fit);
}

// send takes what transmission takes, but for --clock and --hex.
std::optional<TransmissionRequest> parseSendRequest(const std::vector<std::string_view>& args,
                                                    std::string& wrong) {
    auto request = parseTransmissionRequest(args, wrong);
    // The parser is shared with 'transmission', so these two options parse without complaint and
    // are turned down afterwards. If both were given, --clock is the one named.
    if (request && (request->clock || request->hex)) {
        wrong = request->clock ? "--clock" : "--hex";
        return std::nullopt;
    }
    return request;
}

// Searches the workspace's sign and sends it what the request names; the status, and where the
// sign answered.
int sendWorkspace(Session& s, const TransmissionRequest& request,
                  const std::filesystem::path& startFolder, std::string& place) {
    if (!s.open()) return kFailure;
    // The work is passed in as a function because it needs the filling object that withLiveValues
    // supplies. 'place' is captured by reference and read by the callers after a send that
    // succeeded.
    return withLiveValues(s.workspace, request, startFolder, [&](MessageFill& fill) {
        return runSend(s.workspace, request, fill, place);
    });
}

// One workspace of several: "DIR: sent to 127.0.0.1:3001", or "DIR: failed: " and why.
std::string sendLine(const std::filesystem::path& folder, const TransmissionRequest& request,
                     const std::filesystem::path& startFolder, bool& sent) {
    // A session of its own for each workspace, so that the first report belongs to this folder and
    // not to one sent before it.
    Session s(folder);
    std::string place;
    sent = sendWorkspace(s, request, startFolder, place) == 0;
    if (sent) return folder.string() + ": sent to " + place;
    // Must be read while the session lives, as it refers to a string held there.
    const std::string& why = s.ui.firstReport();
    return folder.string() + ": failed: " + (why.empty() ? "see the lines above" : why);
}

// The same send for each workspace, each to its own sign: one after the other, or all at once
// (each in a process of its own, so that no state is shared); the lines in the order of the -C.
int sendEach(const std::vector<std::filesystem::path>& folders, const TransmissionRequest& request,
             const std::filesystem::path& startFolder, bool parallel) {
    // Both sides keep to this limit: a child writes at most this much of its line, and the parent
    // stops reading once it has that many bytes.
    constexpr std::size_t kLineLimit = 4096;
    bool allSent = true;
    if (!parallel) {
        for (const auto& folder : folders) {
            bool sent = false;
            std::printf("%s\n", sendLine(folder, request, startFolder, sent).c_str());
            // Shows each result as soon as it is known; a send can take long, and piped output
            // would otherwise wait in the buffer.
            std::fflush(stdout);
            allSent = allSent && sent;
        }
        return allSent ? 0 : kFailure;
    }
    struct Child {
        pid_t pid = -1;
        int fd = -1;
    };
    std::vector<Child> children;
    // fork copies the stdio buffer too. Text still waiting in it could then be printed once by the
    // parent and again by a child that flushes.
    std::fflush(stdout);
    for (const auto& folder : folders) {
        int ends[2];
        Child child;
        // Close-on-exec keeps these ends out of any program started from here, where a copy of the
        // write end left open would delay the end of the data for the parent.
        if (::pipe2(ends, O_CLOEXEC) == 0) {
            // All children are started in this loop before any is waited for, which is what makes
            // the sends run at once.
            child.pid = ::fork();
            if (child.pid == 0) {
                ::close(ends[0]);
                bool sent = false;
                const std::string line = sendLine(folder, request, startFolder, sent);
                // The line goes up the pipe and not to stdout, so that the parent alone prints and
                // can keep the order. The child then leaves by _exit, which runs no exit handlers
                // and flushes no stdio buffers copied from the parent. Its status is 0 only if the
                // sign was sent to and the line was written.
                const bool written =
                    ::write(ends[1], line.data(), std::min(line.size(), kLineLimit)) >= 0;
                ::_exit(sent && written ? 0 : kFailure);
            }
            ::close(ends[1]);
            // The parent has just closed its copy of the write end. Without that its read would
            // never see the end of the data, and children forked later would inherit the open end
            // as well.
            child.fd = ends[0];
            // No process was made, so nobody will write: the read end is closed and marked -1,
            // which makes the loop below skip reading and closing it.
            if (child.pid < 0) ::close(std::exchange(child.fd, -1));
        }
        // Added even when the pipe or the fork failed, because children[i] has to stay matched
        // with folders[i].
        children.push_back(child);
    }
    // Goes by the order of the folders, not by who finishes first: a quick second send is printed
    // only after a slow first one has ended.
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Child& child = children[i];
        std::string line;
        char chunk[512];
        ssize_t got = 0;
        // A read of 0 means that the child has closed its end, normally by exiting. One line may
        // arrive in several chunks, so they are joined until then.
        while (child.fd >= 0 && line.size() < kLineLimit &&
               (got = ::read(child.fd, chunk, sizeof chunk)) != 0) {
            // A signal that interrupts the read is no failure; the read is simply tried again.
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) break;
            line.append(chunk, static_cast<std::size_t>(got));
        }
        if (child.fd >= 0) ::close(child.fd);
        int status = -1;
        // The test of pid comes first because waitpid with -1 waits for any child, and would take
        // the status that belongs to another workspace. Waiting also clears the ended process from
        // the system.
        const bool ended = child.pid > 0 && ::waitpid(child.pid, &status, 0) == child.pid;
        // A child killed by a signal has no exit status and so counts as not sent, even if its
        // line had already arrived.
        const bool sent = ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (line.empty())
            line = folders[i].string() + ": failed: " +
                   (child.pid < 0 ? "cannot start its send: " + std::string(std::strerror(errno))
                                  : "its send ended without a word");
        std::printf("%s\n", line.c_str());
        allSent = allSent && sent;
    }
    return allSent ? 0 : kFailure;
}

// A command given several -C: sends and the schedule's timers, workspace by workspace.
int runInEach(const std::vector<std::filesystem::path>& folders, std::string_view command,
              std::vector<std::string_view> args, const std::filesystem::path& startFolder) {
    // 'install', 'uninstall' and '--cron' are handled here; any other form of schedule falls
    // through to the refusal below.
    if (command == "schedule" && scheduleTakesSeveralWorkspaces(args)) {
        int worst = 0;
        for (const auto& folder : folders) {
            Session s(folder);
            const int status = s.open() ? runSchedule(s.workspace, args, startFolder) : kFailure;
            // A wrong command line would be just as wrong for the next folder, so it ends the
            // loop. An ordinary failure does not: the other folders still get their turn, and the
            // failure is kept in 'worst'.
            if (status == kUsage) return status;
            worst = std::max(worst, status);
        }
        return worst;
    }
    if (command != "send")
        return usageError(
            "several -C are for 'send --all' and 'schedule install', 'uninstall' "
            "or '--cron'; '" +
            std::string(command) + "' takes one");
    // Taken out before parsing, as it concerns how the workspaces are gone through and not what is
    // sent. Only the first one is removed.
    const auto parallel = std::find(args.begin(), args.end(), "--parallel");
    const bool atOnce = parallel != args.end();
    if (atOnce) args.erase(parallel);
    std::string wrong;
    auto request = parseSendRequest(args, wrong);
    // Has to be tested apart from a failed parse: here the request was read well, so 'wrong' holds
    // no reason to print.
    if (request && !request->all) return wrongArgument(command, "--one (several -C send --all)");
    if (!request) return wrongArgument(command, wrong);
    return sendEach(folders, *request, startFolder, atOnce);
}

// The commands that read their own options and work on the whole workspace.
int runWorkspaceCommand(Session& s, std::string_view command,
                        const std::vector<std::string_view>& args,
                        const std::filesystem::path& startFolder) {
    std::string wrong;
    // Gives 0 when there is nothing left over, otherwise the usage status after printing the first
    // surplus word. That lets the callers return it at once when it is not 0.
    const auto noArguments = [&args, command] {
        return args.empty() ? 0 : wrongArgument(command, std::string(args[0]));
    };
    // Most branches follow one order: read the arguments, refuse them with status 2, and only then
    // open the workspace. 'runs' and 'schedule' open first, because their arguments are read by
    // the functions they call.
    if (command == "list") {
        if (int status = noArguments()) return status;
        return s.open() ? list(s.workspace) : kFailure;
    }
    if (command == "find-sign") {
        if (int status = noArguments()) return status;
        return s.open() ? runFindSign(s.workspace) : kFailure;
    }
    if (command == "transmission") {
        auto request = parseTransmissionRequest(args, wrong);
        if (!request) return wrongArgument(command, wrong);
        if (!s.open()) return kFailure;
        // The request outlives this call, so the function may capture it by reference.
        return withLiveValues(s.workspace, *request, startFolder, [&](MessageFill& fill) {
            return runTransmission(s.workspace, *request, fill);
        });
    }
    if (command == "set") {
        auto request = parseSetRequest(args, wrong);
        if (!request) return wrongArgument(command, wrong);
        return s.open() ? runSet(s.workspace, *request) : kFailure;
    }
    if (command == "show") {
        auto request = parseShowRequest(args, wrong);
        if (!request) return wrongArgument(command, wrong);
        return s.open() ? runShow(s.workspace, *request) : kFailure;
    }
    if (command == "send") {
        auto request = parseSendRequest(args, wrong);
        if (!request) return wrongArgument(command, wrong);
        std::string place;
        // No open() in this branch, as sendWorkspace does that itself. The place is printed only
        // on success.
        const int status = sendWorkspace(s, *request, startFolder, place);
        if (status == 0) std::printf("sent to %s\n", place.c_str());
        return status;
    }
    if (command == "copy") {
        auto request = parseCopyCommand(args, wrong);
        if (!request) return wrongArgument(command, wrong);
        if (!s.open()) return kFailure;
        // The source's animations are needed to build the first argument of runCopy, so a
        // workspace without them stops here, before the target is opened.
        const auto* animations = signAnimations(s.workspace);
        if (!animations) return kFailure;
        OpenedWorkspace& from = s.workspace;
        // The source workspace's own buffer serves as the scratch space for the copy.
        return runCopy({from.files(), from.fonts(), *animations}, from.buffer(), s.reports,
                       *request, startFolder);
    }
    if (command == "runs") return s.open() ? runRuns(s.workspace, args) : kFailure;
    if (command == "schedule")
        return s.open() ? runSchedule(s.workspace, args, startFolder) : kFailure;
    if (command == "play") {
        auto request = parsePlayRequest(args, wrong);
        if (!request) return wrongArgument(command, wrong);
        return s.open() ? runPlay(s.workspace, *request, startFolder) : kFailure;
    }
    if (command == "render") {
        auto request = parseRenderRequest(args, wrong);
        if (!request) return wrongArgument(command, wrong);
        return s.open()
                   ? runRender(s.workspace, *request, startFolder, shippedResources() / "bitmaps")
                   : kFailure;
    }
    if (command == "fonts") {
        auto request = parseFontsRequest(args, wrong);
        if (!request) return wrongArgument(command, wrong);
        return s.open() ? runFonts(s.workspace, *request, startFolder) : kFailure;
    }
    return usageError("unknown command '" + std::string(command) + "'");
}

// Order matters here: program options come off first, then the command's name, and what is left in
// args belongs to the command alone.
int run(std::vector<std::string_view> args) {
    // Files named on the command line are relative to where the command was given.
    std::error_code ignored;
    // If the current folder cannot be found, the path is empty and joining a relative name to it
    // leaves that name as it was.
    const std::filesystem::path startFolder = std::filesystem::current_path(ignored);
    std::vector<std::filesystem::path> folders;
    if (std::optional<int> status = takeProgramOptions(args, folders)) return *status;
    if (args.empty()) return usageError("no command given");
    const std::string_view command = args[0];
    args.erase(args.begin());
    // Comes before the test for 'init', so an init with several -C is refused there like other
    // commands that take one.
    if (folders.size() > 1) return runInEach(folders, command, args, startFolder);
    // Handled before a session is made, since there is no workspace to open yet. Without -C the
    // base is empty and DIR is used as typed.
    if (command == "init") return init(folders.empty() ? "" : folders[0], args);
    // Only builds the session; the workspace is opened later by the command, once its arguments
    // are known to be right.
    Session s(folders.empty() ? "." : folders[0]);
    s.ui.nameFilesWithin(s.workspace.folder());
    if (command == "dump" || command == "export" || command == "import")
        return runMessageCommand(s, command, std::move(args), startFolder);
    return runWorkspaceCommand(s, command, args, startFolder);
}

}  // namespace
}  // namespace signcast

int main(int argc, char** argv) {
    // The views point into argv, which lasts as long as the program, so they can be passed along
    // without copying the text.
    std::vector<std::string_view> args(argv + 1, argv + argc);
    int status = signcast::run(std::move(args));
    // What a command printed must have reached its reader: a full disk or a device error behind
    // stdout fails the command.
    errno = 0;
    // Output to a file or pipe is buffered, so a write error may show only now. errno was cleared
    // just before, so that a value found afterwards comes from this flush.
    bool written = std::fflush(stdout) == 0;
    int why = errno;
    // Also catches a write that failed earlier, while the command was still printing. The flush
    // may then succeed and leave errno at 0, in which case the message gives no reason.
    written = !std::ferror(stdout) && written;
    // Closing can report an error that the flush did not. The reason found first is kept, and the
    // one from closing is used only if there was none.
    if (std::fclose(stdout) != 0) {
        written = false;
        if (why == 0) why = errno;
    }
    if (!written) {
        std::fprintf(stderr, "signcast-cli: cannot write to standard output%s%s\n",
                     why != 0 ? ": " : "", why != 0 ? std::strerror(why) : "");
        // A command that had already failed keeps its own status: 2 stays 2, while 0 becomes 1.
        return status == 0 ? 1 : status;
    }
    return status;
}
