// signcast-cli as scripts use it: the real program on real folders.

#include <gtest/gtest.h>

#include <string>

#include "render/edit_surface.h"
#include "support/run_command.h"
#include "support/temp_folder.h"
#include "support/workspace.h"

namespace signcast {
namespace {

using namespace signcast::testing;

using Result = CommandResult;

// Runs signcast-cli with the given arguments (already quoted for the shell); stderr joins stdout.
Result cli(const std::string& args) {
    // A test that compares the whole output therefore also proves that nothing was written to
    // stderr.
    return runCommand(std::string(SIGNCAST_CLI) + " " + args + " 2>&1");
}

// Two texts end in \r, which the JSON parser turns into the carriage return that ends a line, so
// the text has three lines to match the three line entries. Its length is 12 + 9 + 5 = 26
// characters, counting both returns, and the header's is 4; the list and dump checks below expect
// these numbers.
constexpr const char* kMenu = R"({
  "format": "signcast-message", "version": 1, "colours": "palette", "on": false,
  "header": {"lines": [{"mode": 2, "speed": 3, "justify": "centre"}],
             "runs": [{"text": "Menu", "colour": 2, "flash": false, "font": 1, "aspect": 0}]},
  "message": {"lines": [{"mode": 24, "speed": 1, "justify": "left"}, {"mode": 24, "speed": 1, "justify": "left"},
                        {"mode": 10, "speed": 0, "justify": "centre"}],
              "runs": [{"text": "Coffee 1.20\r", "colour": 0, "flash": false, "font": 1, "aspect": 0},
                       {"text": "Thé 2.00\r", "colour": 10, "flash": true, "font": 5, "aspect": 1},
                       {"text": "23:30", "colour": 0, "flash": false, "font": 1, "aspect": 0, "object": "time"}]}
})";

// Each profile gets a folder of its own, and its fresh workspace must hold one empty message that
// is on.
TEST(Cli, InitListAndDumpOnEveryShippedProfile) {
    for (const char* display : {"SHOP80", "CAFE120", "HALL160", "BOARD8", "COLOR96"}) {
        TempFolder dir;
        const std::string ws = (dir / "ws").string();
        Result init = cli("init " + ws + " --display " + display + " --ip 127.0.0.1:3001");
        ASSERT_EQ(init.status, 0) << display << init.out;
        Result list = cli("-C " + ws + " list");
        EXPECT_EQ(list.status, 0) << list.out;
        // The two zeros are the lengths of the message and of its header; the text that would
        // follow is empty.
        EXPECT_EQ(list.out, "  1  on      0    0  \n") << display;
        // A dump ends with " : " and the number of characters, so an empty message leaves just
        // that.
        EXPECT_EQ(cli("-C " + ws + " dump 1").out, " : 0\n");
        // The settings are read through the library and not through the program, which checks the
        // files on disk rather than what the program says about them.
        Settings settings;
        RecordingUi ui;
        Reports reports(ui);
        // An ASSERT, because the checks below mean nothing on settings that were not read.
        ASSERT_EQ(readSettings(ws, settings, reports), ReadStatus::Ok);
        EXPECT_EQ(settings.ipAddress, "127.0.0.1");
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(ws) / "Char_7.asm"));
        // The new window shows the whole sign at the workspace's zoom.
        EXPECT_GE(settings.windowDX,
                  clientWidthShowingSign(layoutFor(settings), zoomFor(settings.zoom)))
            << display;
        EXPECT_EQ(cli("init " + ws + " --display " + display).status, 1);  // never over a workspace
    }
}

// Imports a message into one workspace, exports it and imports the result into a second, then
// compares the files of both. The two must start from the same display profile for their bytes to
// be comparable.
TEST(Cli, ExportThenImportGivesByteIdenticalFiles) {
    TempFolder dir;
    const std::string a = (dir / "a").string(), b = (dir / "b").string();
    ASSERT_EQ(cli("init " + a + " --display CAFE120").status, 0);
    ASSERT_EQ(cli("init " + b + " --display CAFE120").status, 0);
    dir.write("menu.json", kMenu);
    // Number 2 is the next free one after the message that init made, so it is accepted; a number
    // further on is refused, as a later test shows.
    Result imported = cli("-C " + a + " import 2 " + (dir / "menu.json").string());
    ASSERT_EQ(imported.status, 0) << imported.out;
    EXPECT_EQ(cli("-C " + a + " list").out,
              "  1  on      0    0  \n  2  off    26    4  Coffee 1.20 | Thé 2.00 | 23:30\n");
    // Letters and digits are printed as they are, while the space, full stop, carriage return and
    // é appear as hex bytes; é is the single byte e9, although the JSON holds it in UTF-8. An F
    // follows each flashing character and a T each character of the time. The line break is
    // printed straight after [0d], so the F of the second return opens the third line.
    EXPECT_EQ(cli("-C " + a + " dump 2").out,
              "Coffee[20]1[2e]20[0d]\nTFhF[e9]F[20]F2F[2e]F0F0F[0d]\nF2T3T:T3T0T : 26\n");

    Result exported = cli("-C " + a + " export 2");
    ASSERT_EQ(exported.status, 0);
    dir.write("exported.json", exported.out);
    ASSERT_EQ(cli("-C " + b + " import 2 " + (dir / "exported.json").string()).status, 0);
    // Message 2 is kept in msg1, one below its number. Comparing bytes also covers colour and
    // font, which neither the list nor the dump prints.
    EXPECT_EQ(dir.read("a/msg1"), dir.read("b/msg1"));
    EXPECT_EQ(dir.read("a/msh1"), dir.read("b/msh1"));
    // Exporting the copy must give the same text again, so a further round trip would change
    // nothing.
    EXPECT_EQ(cli("-C " + b + " export 2").out, exported.out);
}

TEST(Cli, RgbMessagesRoundTrip) {
    TempFolder dir;
    const std::string a = (dir / "a").string(), b = (dir / "b").string();
    ASSERT_EQ(cli("init " + a + " --display COLOR96").status, 0);
    ASSERT_EQ(cli("init " + b + " --display COLOR96").status, 0);
    // The two runs cover both ways of writing a colour here, a hex value and a named effect. The
    // header is null, which the import has to accept.
    dir.write("rgb.json",
              R"({"format": "signcast-message", "version": 1, "colours": "rgb", "header": null,
        "message": {"lines": [{"mode": 13, "speed": 2, "justify": "left"}],
                    "runs": [{"text": "Open", "colour": "#FF8000", "flash": true, "font": 3, "aspect": 4},
                             {"text": "!", "colour": "colour mix", "flash": false, "font": 3, "aspect": 0}]}})");
    // Message 1 already exists, empty, since init, so this import replaces it instead of adding
    // one.
    ASSERT_EQ(cli("-C " + a + " import 1 " + (dir / "rgb.json").string()).status, 0);
    dir.write("out.json", cli("-C " + a + " export 1").out);
    ASSERT_EQ(cli("-C " + b + " import 1 " + (dir / "out.json").string()).status, 0);
    EXPECT_EQ(dir.read("a/msg0"), dir.read("b/msg0"));
    // Equal files alone would also result if both imports lost the colours in the same way, so the
    // exported text is searched for them too.
    EXPECT_NE(dir.read("out.json").find("\"#FF8000\""), std::string::npos);
    EXPECT_NE(dir.read("out.json").find("\"colour mix\""), std::string::npos);
}

TEST(Cli, ImportRefusesWhatTheSignCannotHold) {
    TempFolder dir;
    const std::string ws = (dir / "ws").string();
    ASSERT_EQ(cli("init " + ws + " --display SHOP80").status, 0);
    // Well formed for a palette sign, so in the last case only the number is left to refuse: with
    // message 1 alone in the workspace, 8 would leave 2 to 7 missing.
    const std::string empty =
        R"({"format": "signcast-message", "colours": "palette", "message": {"lines": [], "runs": []}})";
    struct Case {
        const char* name;
        int number;
        std::string json;
    };
    // Each case is meant to fail for one reason: RGB colours on a palette sign, 1500 characters,
    // broken syntax, a number where the runs belong, and a gap in the numbering.
    const Case cases[] = {
        {"wrong colours", 1,
         R"({"format": "signcast-message", "colours": "rgb", "message": {"lines": [], "runs": []}})"},
        {"too long", 1,
         R"({"format": "signcast-message", "colours": "palette", "message": {"lines": [],
            "runs": [{"text": ")" +
             std::string(1500, 'x') + R"(", "colour": 0, "font": 1, "aspect": 0}]}})"},
        {"not json", 1, "{"},
        {"wrong shape", 1,
         R"({"format": "signcast-message", "colours": "palette", "message": {"runs": 3}})"},
        {"a gap in the numbers", 8, empty},
    };
    for (const Case& c : cases) {
        dir.write("bad.json", c.json);
        Result r = cli("-C " + ws + " import " + std::to_string(c.number) + " " +
                       (dir / "bad.json").string());
        // Status 1 means that the command was understood but could not be done; a wrong command
        // line gives 2.
        EXPECT_EQ(r.status, 1) << c.name << r.out;
        EXPECT_FALSE(r.out.empty()) << c.name;
    }
    // The list must still be the one init leaves: the refused imports neither filled message 1 nor
    // added another.
    EXPECT_EQ(cli("-C " + ws + " list").out, "  1  on      0    0  \n");
}

// Every value is checked against the sign before anything is written, and the refusal names
// where the value is.
TEST(Cli, ImportRefusesWhatTheSignCannotTake) {
    TempFolder dir;
    const std::string ws = (dir / "ws").string();
    ASSERT_EQ(cli("init " + ws + " --display CAFE120").status, 0);
    // The version is pasted in as raw JSON, as are the lines and runs, so callers bring their own
    // quotes and commas.
    auto message = [](const std::string& lines, const std::string& runs,
                      const std::string& version = "1") {
        return R"({"format": "signcast-message", "version": )" + version +
               R"(, "colours": "palette", )" + R"("message": {"lines": [)" + lines +
               R"(], "runs": [)" + runs + "]}}";
    };
    const std::string line = R"({"mode": 2, "speed": 3, "justify": "centre"})";
    // Extra attributes go in behind the aspect and must therefore start with a comma.
    auto run = [](const std::string& text, const std::string& attributes = "") {
        return R"({"text": ")" + text + R"(", "colour": 0, "font": 1, "aspect": 0)" + attributes +
               "}";
    };
    // One entry and 49 more make 50, against a text "A" that has a single line.
    std::string fiftyLines = line;
    for (int i = 1; i < 50; ++i) fiftyLines += ", " + line;
    struct Case {
        const char* name;
        std::string json;
        const char* says;
    };
    const Case cases[] = {
        {"colour 99", message(line, R"({"text": "A", "colour": 99, "font": 1, "aspect": 0})"),
         "message run 1: colour 99"},
        {"mode 26", message(R"({"mode": 26, "speed": 3, "justify": "centre"})", run("A")),
         "message line 1: mode 26"},
        {"speed 9", message(R"({"mode": 2, "speed": 9, "justify": "centre"})", run("A")),
         "message line 1: speed 9"},
        {"an animation without a code",
         message(line, run("A") + ", " + run("B", R"(, "object": "animation")")),
         "message run 2: an animation needs"},
        {"version 2", message(line, run("A"), "2"), "\"version\": 2"},
        {"50 lines for one", message(fiftyLines, run("A")),
         "50 line entries for a text of 1 lines"},
        {"a font the sign lacks",
         message(line, R"({"text": "A", "colour": 0, "font": 4, "aspect": 0})"),
         "message run 1: font 4"},
        {"1,000 characters", message(line, run(std::string(1000, 'x'))), "longer than 999"},
        {"a control byte", message(line, run("A\\u001bB")), "message run 1: character code 27"},
    };
    // Taken before the refusals and compared after them, which shows that a message refused for a
    // late value was not partly saved.
    const std::string listed = cli("-C " + ws + " list").out;
    for (const Case& c : cases) {
        dir.write("bad.json", c.json);
        Result r = cli("-C " + ws + " import 1 " + (dir / "bad.json").string());
        EXPECT_EQ(r.status, 1) << c.name << r.out;
        // Looks for a part of the output, so the words around the place and the value may change
        // without breaking the test.
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.name << ": " << r.out;
    }
    EXPECT_EQ(cli("-C " + ws + " list").out, listed);
    // The same helpers with good values are accepted, so the refusals above come from the one
    // thing that each case alters.
    dir.write("good.json", message(line, run("A")));
    EXPECT_EQ(cli("-C " + ws + " import 1 " + (dir / "good.json").string()).status, 0);
}

TEST(Cli, AFatalSettingsErrorEndsWithAFailureStatus) {
    TempFolder dir;
    const std::string ws = (dir / "ws").string();
    ASSERT_EQ(cli("init " + ws + " --display CAFE120").status, 0);
    // init copied the profile into the workspace under its own name, and without this key the
    // settings cannot be read.
    removeKey(dir, "ws/CAFE120.ini", "Name");
    Result r = cli("-C " + ws + " list");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("Fatal Error # 3: Configuration utility has not been run"),
              std::string::npos)
        << r.out;
    // The path is given as seen from the folder that -C names, not from where the test runs.
    EXPECT_NE(r.out.find("File: ./CAFE120.ini Section: Display Field: Name"), std::string::npos)
        << r.out;
    // A surplus argument gives 2, so a script can tell a wrong command from the failed settings
    // above.
    EXPECT_EQ(cli("list extra").status, 2);
}

}  // namespace
}  // namespace signcast
