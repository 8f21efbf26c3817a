// The three programs' command lines: help and version on stdout with status 0, a wrong argument
// named on one line of stderr with a pointer to --help and status 2, addresses as people type
// them, and one status for one outcome across commands.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/profile_file.h"
#include "settings/settings.h"
#include "support/run_command.h"
#include "support/temp_folder.h"
#include "transport/network_address.h"

namespace signcast {
namespace {

using namespace signcast::testing;

// The two streams are separate fields so that a message sent to the wrong one fails a test.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Runs a program with arguments already quoted for the shell, keeping stdout and stderr apart.
Outcome run(const std::string& program, const std::string& args) {
    // The folder holds the stderr file and lasts until the function returns, so the file has to be
    // read before then.
    TempFolder dir;
    const std::filesystem::path errors = dir / "stderr";
    // The path goes into the shell's command line without quotes, so it must not contain spaces.
    CommandResult out = runCommand(program + " " + args + " 2>" + errors.string());
    std::ifstream in(errors);
    // The parentheses around the first iterator are needed: without them the line would declare a
    // function instead of a string.
    std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return {out.status, out.out, err};
}

const std::string kCli = SIGNCAST_CLI;
const std::string kSignsim = SIGNSIM_PATH;
// Without a display: these cases are all answered before the editor needs one.
const std::string kEditor = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + SIGNCAST_EDITOR;

TEST(CommandLine, HelpAndVersionGoToStdoutWithStatusZero) {
    struct Case {
        std::string program, name;
    };
    // Each program is started by its path but has to print its plain name, so both are kept.
    for (const Case& c :
         {Case{kCli, "signcast-cli"}, Case{kSignsim, "signsim"}, Case{kEditor, "signcast"}}) {
        for (const char* help : {"--help", "-h"}) {
            Outcome o = run(c.program, help);
            EXPECT_EQ(o.status, 0) << c.name << " " << help;
            // Only the start is compared, since the rest of the help differs from program to
            // program. Both spellings of the option go through the same checks.
            EXPECT_TRUE(o.out.starts_with("Usage: " + c.name)) << o.out;
            EXPECT_NE(o.out.find("--version"), std::string::npos) << c.name;
            EXPECT_EQ(o.err, "") << c.name;
        }
        Outcome v = run(c.program, "--version");
        EXPECT_EQ(v.status, 0) << c.name;
        // Compared whole: the name, a space, the version and one line end, so that a script can
        // split it.
        EXPECT_EQ(v.out, c.name + " " + SIGNCAST_VERSION + "\n");
        EXPECT_EQ(v.err, "");
    }
}

// Each case is a full argument list and the first line that stderr must show for it; the second
// line, the pointer to --help, is put together from the program's name.
TEST(CommandLine, AWrongArgumentIsNamedOnOneLineThenHelpIsPointedTo) {
    struct Case {
        std::string program, args, firstLine;
    };
    // Ranges are tried just outside their ends: messages 0 and 256 for 1 to 255, font slot 10 for
    // 0 to 9, zoom 8 for 0 to 7. Other rows leave out a required argument, end on an option that
    // lacks its value, or join options that exclude each other. In "export 2 2" it is the second 2
    // that is surplus, and --hex is refused by send although transmission knows it.
    const Case cases[] = {
        {kCli, "", "signcast-cli: no command given"},
        {kCli, "frobnicate", "signcast-cli: unknown command 'frobnicate'"},
        {kCli, "list --verbose", "signcast-cli: list: wrong argument: --verbose"},
        {kCli, "dump", "signcast-cli: dump: wrong argument: message number missing"},
        {kCli, "dump 256", "signcast-cli: dump: wrong argument: 256 (messages are 1 to 255)"},
        {kCli, "dump 0", "signcast-cli: dump: wrong argument: 0 (messages are 1 to 255)"},
        {kCli, "dump x", "signcast-cli: dump: wrong argument: x (messages are 1 to 255)"},
        {kCli, "export 2 2", "signcast-cli: export: wrong argument: 2"},
        {kCli, "import 2", "signcast-cli: import: wrong argument: FILE missing"},
        {kCli, "send --hex --all", "signcast-cli: send: wrong argument: --hex"},
        {kCli, "transmission --one",
         "signcast-cli: transmission: wrong argument: --one without its value"},
        {kCli, "transmission --clock 2024-13-01T00:00 --all",
         "signcast-cli: transmission: wrong argument: --clock 2024-13-01T00:00 (the form is "
         "YYYY-MM-DDTHH:MM)"},
        {kCli, "transmission --hex",
         "signcast-cli: transmission: wrong argument: --all or --one N missing"},
        {kCli, "render 1 --zoom 8 -o a.png",
         "signcast-cli: render: wrong argument: --zoom 8 (the zoom is 0 to 7: 0 is 50 %, 2 is "
         "100 %, 7 is 600 %)"},
        {kCli, "play --all --zoom 8 -o a.gif",
         "signcast-cli: play: wrong argument: --zoom 8 (the zoom is 0 to 7: 0 is 50 %, 2 is "
         "100 %, 7 is 600 %)"},
        {kCli, "render 1", "signcast-cli: render: wrong argument: -o FILE.png missing"},
        {kCli, "fonts glyph 10 A",
         "signcast-cli: fonts: wrong argument: 10 (font slots are 0 to 9)"},
        {kCli, "init", "signcast-cli: init: wrong argument: the folder DIR comes first"},
        {kCli, "init w --display",
         "signcast-cli: init: wrong argument: --display without its value"},
        {kCli, "init w --ip 1.2.3.4", "signcast-cli: init: wrong argument: --display NAME missing"},
        {kCli, "init w --display CAFE120 --com 12",
         "signcast-cli: init: wrong argument: --com 12 (COM 0 to 9)"},
        {kCli, "init w --display CAFE120 --ip 1.2.3.4:0",
         "signcast-cli: init: wrong argument: --ip 1.2.3.4:0 (an address such as 192.168.1.20, "
         "sign.local:3001 or [::1]:3001)"},
        {kCli, "init w --display CAFE120 --ip 1.2.3.4 --com 2",
         "signcast-cli: init: wrong argument: --ip and --com or --serial together"},
        {kCli, "-C", "signcast-cli: -C without its folder"},
        {kSignsim, "--bogus", "signsim: wrong argument: --bogus"},
        {kSignsim, "--port", "signsim: wrong argument: --port without its value"},
        {kSignsim, "--port 70000", "signsim: wrong argument: --port 70000"},
        {kSignsim, "--pty --serial /dev/null",
         "signsim: wrong argument: --pty and --serial together"},
        {kEditor, "--bogus", "signcast: wrong argument: --bogus"},
    };
    for (const Case& c : cases) {
        Outcome o = run(c.program, c.args);
        // Takes what follows the last slash. This also works for the editor, whose string starts
        // with the env command, because the last slash still belongs to the program's path.
        // Without any slash, npos + 1 wraps to 0 and the whole string is kept.
        const std::string name = c.program.substr(c.program.rfind('/') + 1);
        EXPECT_EQ(o.status, 2) << name << " " << c.args;
        // Nothing may reach stdout, or a script that redirects it into a file would store the
        // complaint as data.
        EXPECT_EQ(o.out, "") << name << " " << c.args;
        // The whole of stderr is compared, so one extra line fails the case.
        EXPECT_EQ(o.err, c.firstLine + "\nTry '" + name + " --help' for more information.\n")
            << name << " " << c.args;
    }
}

TEST(CommandLine, AddressesAreParsedAsTyped) {
    struct Case {
        const char* typed;
        bool ok;
        const char* host;
        int port;
    };
    // One colon parts host and port, but several without brackets are an IPv6 address as a whole:
    // fe80::1:2 keeps its last group and gets the default port. Brackets allow a port after such
    // an address and are not part of the host; around a name, or followed by digits without a
    // colon, they are refused. Ports run from 1 to 65535, so 65535 passes while 0 and 65536 do
    // not.
    const Case cases[] = {
        {"192.168.1.20", true, "192.168.1.20", 3001},
        {"192.168.1.20:4000", true, "192.168.1.20", 4000},
        {"sign.local", true, "sign.local", 3001},
        {"my-sign.example.org:65535", true, "my-sign.example.org", 65535},
        {"[::1]:3002", true, "::1", 3002},
        {"[::1]", true, "::1", 3001},
        {"::1", true, "::1", 3001},
        {"fe80::1:2", true, "fe80::1:2", 3001},
        {"", false, "", 0},
        {":3001", false, "", 0},
        {"1.2.3.4:", false, "", 0},
        {"1.2.3.4:0", false, "", 0},
        {"1.2.3.4:65536", false, "", 0},
        {"1.2.3.4:x", false, "", 0},
        {"[::1", false, "", 0},
        {"[::1]3001", false, "", 0},
        {"[sign]:3001", false, "", 0},
        {"-sign", false, "", 0},
        {"a..b", false, "", 0},
        {"sign name", false, "", 0},
        {"sign;rm", false, "", 0},
    };
    for (const Case& c : cases) {
        // The second argument is the port for an address typed without one, hence 3001 in those
        // rows.
        auto address = parseNetworkAddress(c.typed, 3001);
        // An ASSERT, because the lines below reach into the optional, which must not be done when
        // it is empty.
        ASSERT_EQ(address.has_value(), c.ok) << c.typed;
        // The host and port of a refused row are not compared with anything.
        if (!c.ok) continue;
        EXPECT_EQ(address->host, c.host) << c.typed;
        EXPECT_EQ(address->port, c.port) << c.typed;
    }
}

// Follows an address from the command line into Editor.ini, where host and port are separate keys
// and the brackets of [::1] are gone.
TEST(CommandLine, InitWritesTheAddressAsParsed) {
    struct Case {
        const char* typed;
        const char* address;
        const char* port;
    };
    for (const Case& c :
         {Case{"::1", "::1", "3001"}, Case{"[::1]:3002", "::1", "3002"},
          Case{"sign.local:4000", "sign.local", "4000"}, Case{"10.0.0.7", "10.0.0.7", "3001"}}) {
        TempFolder dir;
        const std::string ws = (dir / "ws").string();
        // The address stands in single quotes because the shell would take square brackets for a
        // file name pattern.
        Outcome o = run(kCli, "init " + ws + " --display CAFE120 --ip '" + c.typed + "'");
        ASSERT_EQ(o.status, 0) << c.typed << o.err;
        const ProfileFile ini = ProfileFile::open(editorIniPath(ws));
        // The default is empty, so a key that was not written fails the comparison.
        EXPECT_EQ(ini.readString("Lumitext", "IPAddress", "", 64), c.address) << c.typed;
        EXPECT_EQ(ini.readString("Lumitext", "IPPort", "", 64), c.port) << c.typed;
        // No option asks for this: giving an address is what switches the network on.
        EXPECT_EQ(ini.readString("Lumitext", "EthernetEnabled", "", 64), "1") << c.typed;
    }
}

TEST(CommandLine, AMissingMessageFailsAlikeInEveryCommand) {
    TempFolder dir;
    const std::string ws = (dir / "ws").string();
    ASSERT_EQ(run(kCli, "init " + ws + " --display CAFE120").status, 0);
    // The arguments are complete for each command, render's output file included, so what is left
    // to fail is message 8 in a workspace that holds only message 1. Hence status 1 and not 2.
    for (const char* args : {"dump 8", "export 8", "render 8 -o x.png", "transmission --one 8"}) {
        Outcome o = run(kCli, "-C " + ws + " " + args);
        EXPECT_EQ(o.status, 1) << args;
        // The pointer to --help is absent, since the command line itself was right.
        EXPECT_EQ(o.err, "signcast-cli: there is no message 8\n") << args;
        EXPECT_EQ(o.out, "") << args;
    }
}

TEST(CommandLine, InitWithSerialDeviceNamesItsPortAndDemoAddsMessages) {
    TempFolder dir;
    const std::string ws = (dir / "ws").string();
    // Names a device but no COM number, so the program has to choose the port; the checks below
    // expect 1 in both places where it is written.
    Outcome o = run(kCli, "init " + ws + " --display CAFE120 --serial /dev/ttyUSB7 --demo");
    ASSERT_EQ(o.status, 0) << o.err;
    const ProfileFile ini = ProfileFile::open(editorIniPath(ws));
    EXPECT_EQ(ini.readString("Lumitext", "COM", "", 16), "1");
    // The device is filed under the same number as the COM key, which is what ties the two
    // together.
    EXPECT_EQ(ini.readString("Ports", "COM1", "", 64), "/dev/ttyUSB7");
    // A serial sign has no address, so the network stays off.
    EXPECT_EQ(ini.readString("Lumitext", "EthernetEnabled", "", 16), "0");
    Outcome list = run(kCli, "-C " + ws + " list");
    EXPECT_EQ(list.status, 0);
    // The list prints one line for a message, so three line ends mean three messages, where an
    // init without --demo leaves one.
    EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 3) << list.out;
}

}  // namespace
}  // namespace signcast
