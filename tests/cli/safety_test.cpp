// signcast-cli as a careless script uses it: files it cannot read, headers too tall for the sign,
// a disk that fills up, stdout that cannot be written, texts that start with dashes, texts too
// long to wrap and damaged message files. No command may lose, change or half-write a message.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/run_command.h"
#include "support/temp_folder.h"

namespace signcast {
namespace {

using namespace signcast::testing;

// A workspace of a shipped sign; `run` gives what a command printed, stderr after stdout.
struct Workspace {
    // The workspace is the subfolder `ws`, so files a test puts beside it, such as exported JSON
    // or a PNG, never appear in `files()`.
    TempFolder dir;
    std::filesystem::path path;

    // EXPECT is used because a fatal assertion needs a function returning void, which a
    // constructor is not. After a failed init the test therefore runs on. `options` goes into the
    // shell line unquoted and may hold several arguments.
    explicit Workspace(const std::string& display, const std::string& options = "") {
        path = dir / "ws";
        CommandResult init = run(std::string(SIGNCAST_CLI) + " init " + path.string() +
                                 " --display " + display + " " + options);
        EXPECT_EQ(init.status, 0) << init.out;
    }
    // The redirection comes last on the line. When the command already has `> file`, standard
    // error follows it into that file and `out` stays empty, so a failed export shows only in its
    // status.
    static CommandResult run(const std::string& line) { return runCommand(line + " 2>&1"); }
    CommandResult cli(const std::string& args) const {
        return run(std::string(SIGNCAST_CLI) + " -C " + path.string() + " " + args);
    }
    std::string file(const std::string& name) const { return dir.read("ws/" + name); }
    // Every message and header file with what it holds; a folder or a pipe in the place of one
    // shows as "<not a file>".
    std::map<std::string, std::string> files() const {
        // Comparing two of these maps shows a file that was changed, added, removed or replaced.
        // Files with other prefixes, Editor.ini among them, are not covered.
        std::map<std::string, std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
            const std::string name = entry.path().filename().string();
            if (!name.starts_with("ms") && !name.starts_with("dm")) continue;
            // The type is checked before reading, because opening a pipe that has no writer would
            // block the test.
            out[name] = entry.is_regular_file() ? file(name) : "<not a file>";
        }
        return out;
    }
};

// Puts something unreadable where a message or a header file is.
enum class InPlace { Fifo, Folder };

// The old file has to go first: mkfifo fails on a name that exists, and a folder cannot be made
// over a file. The ASSERT returns from this helper only, not from the test that called it.
void makeUnreadable(const std::filesystem::path& at, InPlace what) {
    std::filesystem::remove(at);
    if (what == InPlace::Fifo)
        ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
    else
        std::filesystem::create_directory(at);
}

struct UnreadableCase {
    // File names count from 0 and commands from 1, so `msg1` and `msh1` are the text and the
    // header of message 2.
    const char* file;
    InPlace what;
    // A last word NEW stands for the path of an exported message, which is known only once the
    // workspace exists.
    const char* command;
};

// Each case builds its own workspace, spoils one file of message 2 and runs one command on that
// message. The command must fail, name the file and leave all message and header files as they
// were, even where the spoiled file is the one that new text or a new header would replace.
TEST(UnreadableFiles, NoCommandWritesOverOrRemovesAFileItCouldNotRead) {
    const UnreadableCase cases[] = {
        {"msh1", InPlace::Fifo, "set 2 'Soup 5'"},
        {"msh1", InPlace::Folder, "set 2 'Soup 5'"},
        {"msh1", InPlace::Folder, "set 2 'Soup 5' --header 'Menu'"},
        {"msh1", InPlace::Fifo, "set 2 'Soup 5' --header ''"},
        {"msg1", InPlace::Fifo, "set 2 'Soup 5'"},
        {"msg1", InPlace::Folder, "set 2 'Soup 5' --header 'Menu'"},
        {"msh1", InPlace::Fifo, "import 2 NEW"},
        {"msh1", InPlace::Folder, "import 2 NEW"},
        {"msg1", InPlace::Fifo, "import 2 NEW"},
        {"msg1", InPlace::Folder, "show 2"},
        {"msh1", InPlace::Fifo, "show 2 --header"},
        {"msh1", InPlace::Fifo, "show 2"},
        {"msg1", InPlace::Fifo, "export 2"},
        {"msh1", InPlace::Folder, "export 2"},
        {"msg1", InPlace::Folder, "dump 2"},
    };
    for (const UnreadableCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.what == InPlace::Fifo ? " pipe: " : " folder: ") +
                     c.command);
        Workspace ws("CAFE120");
        ASSERT_EQ(ws.cli("set 1 'Tea'").status, 0);
        ASSERT_EQ(ws.cli("set 2 'Soup 4' --header 'Lunch'").status, 0);
        ASSERT_EQ(ws.cli("set 3 'Cake'").status, 0);
        // Exported while all files are still whole, so an import case has good JSON to read and
        // can fail only on the spoiled file.
        ASSERT_EQ(ws.cli("export 3 > " + (ws.dir / "new.json").string()).status, 0);
        makeUnreadable(ws.path / c.file, c.what);
        // Taken after the spoiling, so the map holds "<not a file>" for that name. A command that
        // put a regular file there would make the maps differ.
        const auto before = ws.files();

        std::string command = c.command;
        if (command.ends_with("NEW"))
            command.replace(command.size() - 3, 3, (ws.dir / "new.json").string());
        CommandResult r = ws.cli(command);
        EXPECT_EQ(r.status, 1) << r.out;
        EXPECT_NE(r.out.find(std::string("cannot read ") + c.file + ": Not a regular file"),
                  std::string::npos)
            << r.out;
        EXPECT_EQ(ws.files(), before);
    }
}

TEST(HeaderFit, AHeaderTallerThanTheSignGivesIsRefusedOrWithFitCutAndReported) {
    struct Case {
        const char* display;
        // The `\\n` in the cases is a backslash and an n. It is the command that turns the pair
        // into a line break, and `show --header` prints it back in the same form.
        std::string header;
        const char* refusal;
        const char* keptWithFit;  // what show --header gives after --fit
    };
    // One word without spaces, which has to be broken inside. The row below keeps 20 letters of it
    // on a line, so 250 letters need 12.5 lines, counted as 13.
    const std::string longHeader(250, 'x');
    const Case cases[] = {
        {"CAFE120", "Line one\\nLine two",
         "header: it takes 2 lines; this sign gives a header 1 line", "Line one"},
        {"COLOR96", "Line one\\nLine two",
         "header: it takes 2 lines; this sign gives a header 1 line", "Line one"},
        {"CAFE120", longHeader, "header: it takes 13 lines; this sign gives a header 1 line",
         "xxxxxxxxxxxxxxxxxxxx"},
        {"HALL160", "One\\nTwo\\nThree",
         "header: it takes 3 lines; this sign gives a header 2 lines", "One\\nTwo"},
        {"BOARD8", "One\\nTwo\\nThree",
         "header: it takes 3 lines; this sign gives a header 2 lines", "One\\nTwo"},
        {"SHOP80", "Menu", "header: this sign shows one line and takes no header", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.display) + ": " + c.header.substr(0, 20));
        Workspace ws(c.display);
        // An empty header is accepted even by SHOP80, which takes no header, so all the signs can
        // start from the same state.
        ASSERT_EQ(ws.cli("set 1 'Old' --header ''").status, 0);
        const auto before = ws.files();
        CommandResult refused = ws.cli("set 1 'New' --header " + shellQuoted(c.header));
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.out, std::string("signcast-cli: ") + c.refusal + "\n");
        EXPECT_EQ(ws.files(), before);

        CommandResult fitted = ws.cli("set 1 'New' --fit --header " + shellQuoted(c.header));
        EXPECT_EQ(fitted.status, 0) << fitted.out;
        // Skips the 8 characters of "header: ", since the report with --fit has its own opening
        // and then the same reason. Each `refusal` in the table must begin with that prefix.
        EXPECT_EQ(fitted.out, std::string("signcast-cli: the header was cut to fit: ") +
                                  (c.refusal + 8) + "\n");
        EXPECT_EQ(ws.cli("show 1 --header").out, std::string(c.keptWithFit) + "\n");
        // Only the header is cut; the text is saved whole, even where nothing of the header is
        // kept.
        EXPECT_EQ(ws.cli("show 1").out, "New\n");
    }
}

// The same two-line header is good on HALL160 and too tall for CAFE120, so the fit is judged by
// the sign that imports, not by the one that exported. Here the complaint also names the JSON
// file.
TEST(HeaderFit, ATwoLineHeaderImportedIntoAOneLineHeaderSignIsRefusedOrCut) {
    Workspace hall("HALL160");
    ASSERT_EQ(hall.cli("set 1 'Soup' --header 'Menu\\nof the day'").status, 0);
    const std::string json = (hall.dir / "hall.json").string();
    ASSERT_EQ(hall.cli("export 1 > " + json).status, 0);

    Workspace cafe("CAFE120");
    const auto before = cafe.files();
    CommandResult refused = cafe.cli("import 1 " + json);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "signcast-cli: " + json +
                               ": header: it takes 2 lines; this sign gives a header 1 line\n");
    EXPECT_EQ(cafe.files(), before);
    CommandResult cut = cafe.cli("import 1 " + json + " --fit");
    EXPECT_EQ(cut.status, 0) << cut.out;
    EXPECT_EQ(cut.out, "signcast-cli: " + json +
                           ": the header was cut to fit: it takes 2 lines; this sign gives a "
                           "header 1 line\n");
    EXPECT_EQ(cafe.cli("show 1 --header").out, "Menu\n");
}

TEST(HeaderFit, AValueFilledIntoAHeaderThatNoLongerFitsSendsNothing) {
    Workspace ws("CAFE120");
    // What the placeholder will hold is not known yet, so the header passes now and is measured
    // again with its value when the message is sent.
    ASSERT_EQ(ws.cli("set 1 'Soup' --header 'Menu {= day}'").status, 0);
    CommandResult fits = ws.cli("transmission --one 1 --hex --set day=Monday");
    EXPECT_EQ(fits.status, 0) << fits.out;
    // At 20 characters a line the header breaks into "Menu Monday,", "Tuesday, Wednesday" and "and
    // Thursday", which are the three lines of the complaint.
    CommandResult r = ws.cli("transmission --one 1 --hex --set " +
                             shellQuoted("day=Monday, Tuesday, Wednesday and Thursday"));
    EXPECT_EQ(r.status, 1);
    // The output is compared whole, so this also shows that no hexadecimal was printed before the
    // failure.
    EXPECT_EQ(r.out,
              "signcast-cli: message 1, the header: with its values it takes 3 lines; this sign "
              "gives a header 1 line\n");
}

// A nearly full disk: a file-size limit that lets the header through and stops the message.
TEST(AllOrNothing, ASetThatFailsOnTheMessageLeavesTheHeaderAsItWas) {
    Workspace ws("CAFE120");
    ASSERT_EQ(ws.cli("set 1 'OLD BODY' --header 'OLD HEADER'").status, 0);
    const auto before = ws.files();
    // Lists every name in the folder. `files()` looks at two prefixes only and could miss a
    // temporary file with another name.
    const auto names = [&ws] {
        std::set<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(ws.path))
            out.insert(entry.path().filename().string());
        return out;
    };
    const auto namesBefore = names();
    // Going over the limit normally kills a process with SIGXFSZ. The ignored signal is inherited
    // by the program, whose write then fails with an error it can report. The limit is 4 blocks of
    // 512 bytes, or of 1,024 in some shells, and applies only to the shell started for this line.
    CommandResult r =
        Workspace::run("trap '' XFSZ; ulimit -f 4; " + std::string(SIGNCAST_CLI) + " -C " +
                       ws.path.string() + " set 1 'NEW BODY' --header 'NEW HEADER'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("Cannot save msg0: File too large"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("message 1 was not saved; its files are as they were"), std::string::npos)
        << r.out;
    // The new header was small enough to be written, so finding the old one here means that a
    // failure on the second file also undoes or holds back the first.
    EXPECT_EQ(ws.files(), before);
    EXPECT_EQ(ws.cli("show 1 --header").out, "OLD HEADER\n");
    EXPECT_EQ(names(), namesBefore);  // no temporary file is left behind
}

TEST(Stdout, AWriteThatFailsFailsTheCommand) {
    Workspace ws("SHOP80", "--demo");
    const char* commands[] = {"list",   "show 1",       "show 1 --header",
                              "dump 1", "export 1",     "transmission --all",
                              "show 2", "fonts widths", "transmission --one 2 --hex"};
    // `Workspace::run` does not serve here: its `2>&1` at the end would send standard error to the
    // full device too, and the complaint would be lost. The order of the two redirections matters
    // for the same reason.
    for (const char* command : commands) {
        SCOPED_TRACE(command);
        // stderr to the pipe, stdout to the full device.
        CommandResult r = runCommand(std::string(SIGNCAST_CLI) + " -C " + ws.path.string() + " " +
                                     command + " 2>&1 >/dev/full");
        // Short output usually waits in a buffer and fails only when flushed, so a command has to
        // check that last flush as well as its writes.
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.out.find("signcast-cli: cannot write to standard output"), std::string::npos)
            << r.out;
    }
}

TEST(DashedText, ATextThatNamesNoOptionIsTheTextAndDoubleDashEndsTheOptions) {
    // All cases share this workspace and each `set` replaces the text before it. The `{off}` of
    // one case is gone in the next, so a `set` without --off turns the message on again.
    Workspace ws("CAFE120");
    struct Case {
        // Shell text, quotes included: `'-5 EUR'` arrives as one argument.
        const char* arguments;
        const char* shown;
    };
    const Case cases[] = {
        {"'--- SALE ---'", "--- SALE ---"},
        {"-- '--- SALE ---'", "--- SALE ---"},
        {"-- --off", "--off"},
        {"--off -- --header", "{off}--header"},
        {"'-5 EUR'", "-5 EUR"},
        {"-", "-"},
        {"--header 'Menu' -- '--x'", "--x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        CommandResult r = ws.cli(std::string("set 1 ") + c.arguments);
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(ws.cli("show 1").out, std::string(c.shown) + "\n");
    }
    // What show prints goes back through set as it is.
    ASSERT_EQ(ws.cli("set 1 '--- SALE ---'").status, 0);
    // The shell drops the newline that `show` prints at the end, and the double quotes keep the
    // spaces, so `set` receives the text as one argument. There is no `--` before it, so it must
    // be accepted in spite of its dashes.
    CommandResult again =
        ws.cli("set 1 \"$(" + std::string(SIGNCAST_CLI) + " -C " + ws.path.string() + " show 1)\"");
    EXPECT_EQ(again.status, 0) << again.out;
    EXPECT_EQ(ws.cli("show 1").out, "--- SALE ---\n");
    // A mistyped option is not taken for the text.
    CommandResult typo = ws.cli("set 1 --hedaer x");
    // An unknown option is a wrong command line, hence 2 and not the 1 of a failed command.
    EXPECT_EQ(typo.status, 2);
    EXPECT_NE(typo.out.find("wrong argument: --hedaer"), std::string::npos) << typo.out;
}

TEST(LongText, ATextThatCannotBeWrappedWithinItsLimitIsRefusedBeforeAnythingIsSaved) {
    Workspace ws("CAFE120");
    ASSERT_EQ(ws.cli("set 1 'Zero'").status, 0);
    ASSERT_EQ(ws.cli("set 2 'One'").status, 0);
    const auto before = ws.files();
    // The loop stops at 199 words, 995 characters, because one more would make 1,000. The resize
    // adds "xxxx" and reaches 999 exactly: the text itself is within the limit, and only wrapping
    // takes it over.
    std::string words;
    while (words.size() + 5 <= 999) words += "word ";
    words.resize(999, 'x');
    CommandResult r = ws.cli("set 2 " + shellQuoted(words));
    EXPECT_EQ(r.status, 1);
    // `rfind` with position 0 asks whether the output starts with this text. The number that
    // follows is left open.
    EXPECT_EQ(
        r.out.rfind("signcast-cli: message 2: once wrapped to the sign's lines the text takes ", 0),
        0u)
        << r.out;
    EXPECT_NE(r.out.find("characters, more than the 999 a message holds"), std::string::npos);
    EXPECT_EQ(ws.files(), before);

    // Filled at send time, a text that leaves the wrap no room is not sent.
    ASSERT_EQ(ws.cli("set 2 'Today: {= menu}'").status, 0);
    // "Today: " and the value make 1,006 characters, more than a stored message holds, yet this is
    // sent: a text filled at send time has the larger limit of 1,498.
    CommandResult sent = ws.cli("transmission --one 2 --hex --set " + shellQuoted("menu=" + words));
    EXPECT_EQ(sent.status, 0) << sent.out.substr(0, 300);
    // 7 + 999 + 1 + 450 characters are 1,457. That is still below 1,498, so it is again the
    // wrapping that finds no room.
    CommandResult tooLong = ws.cli("transmission --one 2 --hex --set " +
                                   shellQuoted("menu=" + words + " " + words.substr(0, 450)));
    EXPECT_EQ(tooLong.status, 1);
    EXPECT_EQ(tooLong.out,
              "signcast-cli: message 2, with its values the text does not fit in 1498 characters "
              "once wrapped to the sign's lines\n");
}

// A SHOP80 workspace with the demo messages whose msg0 is then damaged.
TEST(DamagedFiles, EveryCommandThatReadsADamagedMessageSurvivesIt) {
    // The standard fixes the sequence of mt19937 for a given seed, so the noise is the same on
    // each run and platform and a failure can be repeated.
    std::mt19937 random(26);
    std::string noise(8531, '\0');
    for (char& c : noise) c = static_cast<char>(random() & 0xFF);
    const std::string colours = "\x28\x28\x28";
    struct Damage {
        const char* name;
        std::string bytes;
        // Offset in msg0 from which `bytes` overwrite what is there.
        std::size_t at;
    };
    const Damage damages[] = {{"colour bytes of 40", colours, 2531},
                              {"8,531 random bytes", noise, 0}};
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        Workspace ws("SHOP80", "--demo");
        {
            // Opening for both reading and writing keeps the contents; `out` alone would empty the
            // file. The block closes the stream, so the bytes are on file before a command reads
            // them.
            std::fstream f(ws.path / "msg0", std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(static_cast<std::streamoff>(d.at));
            f.write(d.bytes.data(), static_cast<std::streamsize>(d.bytes.size()));
        }
        const std::string png = (ws.dir / "m.png").string();
        const std::vector<std::string> commands = {"show 1",
                                                   "show 1 --header",
                                                   "list",
                                                   "export 1",
                                                   "dump 1",
                                                   "transmission --one 1 --hex",
                                                   "render 1 -o " + png};
        for (const std::string& command : commands) {
            SCOPED_TRACE(command);
            CommandResult r = ws.cli(command);
            // A command may make something of the damaged message or refuse it. Status 2 would
            // mean that the command line itself was wrong and the file perhaps never read.
            EXPECT_TRUE(r.status == 0 || r.status == 1) << r.status << " " << r.out;
        }
    }
    Workspace ws("SHOP80", "--demo");
    {
        std::fstream f(ws.path / "msg0", std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(2531);
        f.write(colours.data(), 3);
    }
    CommandResult shown = ws.cli("show 1");
    EXPECT_EQ(shown.status, 0);
    // Three bytes of 40 colour three letters, "Goo", and the fourth keeps its red. A colour
    // without a name is shown by its number instead of being dropped.
    EXPECT_NE(shown.out.find("{colour 40}Goo{red}d morning!"), std::string::npos) << shown.out;
}

TEST(CliMessages, WhatAScriptIsToldNamesTheThingAtFault) {
    TempFolder empty;
    CommandResult notWorkspace =
        Workspace::run(std::string(SIGNCAST_CLI) + " -C " + empty.path().string() + " list");
    EXPECT_EQ(notWorkspace.status, 1);
    EXPECT_EQ(notWorkspace.out, "signcast-cli: " + empty.path().string() +
                                    " is not a workspace (it has no Editor.ini); make one with "
                                    "'signcast-cli init DIR --display NAME'\n");

    Workspace ws("CAFE120", "--ip 127.0.0.1:1");
    // Kept whole to be written back after the timeout check, since the later commands need
    // settings that can be read.
    std::string ini = ws.file("Editor.ini");
    {
        std::string damaged = ini;
        // 15 is the length of "IPTimeout=10000". If that text were not in the file, `replace`
        // would throw instead of leaving the settings undamaged unnoticed.
        damaged.replace(damaged.find("IPTimeout=10000"), 15, "IPTimeout=-5");
        std::ofstream(ws.path / "Editor.ini") << damaged;
    }
    CommandResult timeout = ws.cli("send --all");
    EXPECT_EQ(timeout.status, 1);
    EXPECT_NE(timeout.out.find("Field: IPTimeout"), std::string::npos) << timeout.out;
    // "out of domain" is how the C library words EDOM; the user is to see the field, not that
    // text.
    EXPECT_EQ(timeout.out.find("out of domain"), std::string::npos) << timeout.out;
    std::ofstream(ws.path / "Editor.ini") << ini;

    // No one can answer a question: none is asked, --and-all asks for the rest.
    ASSERT_EQ(ws.cli("set 1 'One'").status, 0);
    ASSERT_EQ(ws.cli("set 2 'Two'").status, 0);
    CommandResult one = ws.cli("transmission --one 1 --hex");
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(one.out.find("Send all"), std::string::npos) << one.out;
    const std::string two = "54776f";  // "Two" in hexadecimal
    // This absence means something only because the search for the same digits succeeds further
    // down, which shows that they are spelled as the command prints them.
    EXPECT_EQ(one.out.find(two), std::string::npos);
    CommandResult oneAndAll =
        ws.cli("transmission --one 1 --and-all --hex --clock 2026-01-02T03:04");
    EXPECT_EQ(oneAndAll.status, 0) << oneAndAll.out;
    const std::string fixedOne = ws.cli("transmission --one 1 --hex --clock 2026-01-02T03:04").out;
    // Both runs have the same fixed clock, so the longer output must begin with the shorter one.
    // The last character, the newline, is left out because the longer output goes on there.
    EXPECT_EQ(oneAndAll.out.rfind(fixedOne.substr(0, fixedOne.size() - 1), 0), 0u);
    // The search starts past the part for message 1, so "Two" must come after it.
    EXPECT_NE(oneAndAll.out.find(two, fixedOne.size()), std::string::npos);

    // A damaged header kept from before is named as the header file.
    ASSERT_EQ(ws.cli("set 1 'One' --header 'Menu'").status, 0);
    {
        std::fstream f(ws.path / "msh0", std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(1059);  // the first object mark
        f.put(7);
    }
    // Without --header the old header is read from msh0 and checked, so a `set` that gives only a
    // new text can fail on the header. The 7 written above comes back as "object 7".
    CommandResult kept = ws.cli("set 1 'Two'");
    EXPECT_EQ(kept.status, 1);
    EXPECT_EQ(kept.out,
              "signcast-cli: the header in msh0, kept from before: header run 1: object 7 is not "
              "an object (give --header to replace it)\n");
}

}  // namespace
}  // namespace signcast
