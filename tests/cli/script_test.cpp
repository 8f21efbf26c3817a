// signcast-cli driven from scripts: the text form (set, show), live values at send time, text in
// other alphabets, and the README's examples run against signsim.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "support/run_command.h"
#include "support/signsim_process.h"
#include "support/temp_folder.h"

namespace signcast {
namespace {

using namespace signcast::testing;
using nlohmann::json;

constexpr const char* kProfiles[] = {"SHOP80", "CAFE120", "HALL160", "BOARD8", "COLOR96"};

// A workspace for one shipped profile; stderr joins stdout in what the commands give.
struct Workspace {
    TempFolder dir;
    std::string path;

    explicit Workspace(const std::string& display, const std::string& options = "") {
        path = (dir / "ws").string();
        CommandResult init = cli("init " + path + " --display " + display + " " + options);
        EXPECT_EQ(init.status, 0) << init.out;
    }
    static CommandResult cli(const std::string& args) {
        return runCommand(std::string(SIGNCAST_CLI) + " " + args + " 2>&1");
    }
    CommandResult run(const std::string& args) const { return cli("-C " + path + " " + args); }
    CommandResult set(int n, const std::string& form, const std::string& options = "") const {
        return run("set " + std::to_string(n) + " " + shellQuoted(form) + " " + options);
    }
    std::string show(int n) const {
        CommandResult r = run("show " + std::to_string(n));
        EXPECT_EQ(r.status, 0) << r.out;
        return r.out.empty() ? r.out : r.out.substr(0, r.out.size() - 1);
    }
    // Every message and header file of the workspace with what it holds.
    std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("ms") || name.starts_with("dm"))
                out[name] = dir.read("ws/" + name);
        }
        return out;
    }
};

struct FormCase {
    const char* display;
    const char* given;
    const char* shown;  // what show prints back
};

TEST(TextForm, SetThenShowGivesTheFormBack) {
    const FormCase cases[] = {
        {"CAFE120", "Plain text, 5 € and ü", "Plain text, 5 € and ü"},
        {"CAFE120", "{green}Go {dim green}on{red} now", "{green}Go {dim green}on{red} now"},
        {"CAFE120", "{flash}Hot{steady} tea", "{flash}Hot{steady} tea"},
        {"CAFE120", "{font 7 fancy}Tea {font 16}big", "{font 7 fancy}Tea {font 16}big"},
        {"CAFE120", "{font 5}small letters", "{font 5}SMALL LETTERS"},
        // Only letters take their capitals, once: what show prints sets the same text again.
        {"CAFE120", "{font 5}ÖFFNUNGSZEITEN {{9–17}} 5€ Café",
         "{font 5}ÖFFNUNGSZEITEN {{9–17}} 5€ CAFÉ"},
        {"SHOP80", "{font 5}ÖFFNUNGSZEITEN {{9–17}} 5€ CAFÉ",
         "{font 5}ÖFFNUNGSZEITEN {{9–17}} 5€ CAFÉ"},
        {"CAFE120", "{wide}W{double wide}D{normal}N", "{wide}W{double wide}D{normal}N"},
        {"CAFE120", "{left}Left\\n{centre}Middle", "{left}Left\\n{centre}Middle"},
        {"CAFE120", "{Center}{ COLOR  MIX }Mixed", "{colour mix}Mixed"},
        {"CAFE120", "{mode roll left}{speed 4}One\\nTwo\\n{mode snow}{nohold}Three",
         "{mode roll left}{speed 4}One\\nTwo\\n{mode snow}{nohold}Three"},
        {"CAFE120", "A{page}B", "A\\n\\nB"},
        // The file keeps an animation's code where a line starts: it is given a line, here by the
        // wrap, as the picture does not fit beside the A on the sign's 80 columns.
        {"BOARD8", "A{animation fish}B", "A{animation animal}B"},
        {"HALL160", "A{page}B", "A\\n\\n\\nB"},
        {"SHOP80", "A{page}B", "A\\nB"},
        {"HALL160", "A\r\nB\rC\nD", "A\\nB\\nC\\nD"},
        {"CAFE120", "It is {time} on {date}", "It is {time} on {date}"},
        {"CAFE120", "{time}{time} {date}{date}", "{time}{time} {date}{date}"},
        {"BOARD8", "{time}{time}{date}{date}", "{time}{time}{date}{date}"},
        // Animations by the palette's captions; the profile's names, which scripts written before
        // use, are read too; and by the code letter.
        {"SHOP80", "{animation animal} Fish!", "{animation animal} Fish!"},
        {"SHOP80", "{animation fish} Fish!", "{animation animal} Fish!"},
        {"SHOP80", "{animation code w}", "{animation animal}"},
        {"BOARD8", "A\\n{animation Turbo Car}B", "A\\n{animation turbo car}B"},
        {"CAFE120", "Fish\\n\\n{animation Fish}\\n\\nafter",
         "Fish\\n\\n{animation animal}\\n\\nafter"},
        {"CAFE120", "{{braces}} and \\\\ backslash", "{{braces}} and \\\\ backslash"},
        {"CAFE120", "Today {= price} EUR", "Today {= price} EUR"},
        {"CAFE120", "{off}Closed", "{off}Closed"},
        {"COLOR96", "{#00ff00}Go {rainbow 1}now {#102030}!",
         "{#00FF00}Go {rainbow 1}now {#102030}!"},
        {"BOARD8", "{mode wipe up}1\\n2\\n3", "{mode wipe up}1\\n2\\n3"},
        // Where the sign wraps a line ("SOUP OF THE " | "DAY TOMATO AND" | " BASIL" on SHOP80),
        // alignment holds from the wrapped line the word falls on.
        {"SHOP80", "{left}SOUP OF THE DAY TOMATO {centre}AND BASIL",
         "{left}SOUP OF THE {centre}DAY TOMATO AND BASIL"},
        {"SHOP80", "SOUP OF{wrap} THE DAY", "SOUP OF THE DAY"},
        // A text that starts with a break keeps the code of the animation after it.
        {"SHOP80", "\\n{animation animal}", "\\n{animation animal}"},
        // A break of its own beside an animation's page breaks: the sign gets it, not them.
        {"CAFE120", "Fish{break}\\n{animation Fish}\\n\\nafter",
         "Fish{break}\\n{animation animal}\\n\\nafter"},
        // The same animation twice in a row stays two.
        {"SHOP80", "{animation animal}{animation animal}", "{animation animal}{animation animal}"},
        // A 5-row font in double wide starts normal when read: the aspect is written again.
        {"CAFE120", "{double wide}A{font 5}{double wide}B", "{double wide}A{font 5}{double wide}B"},
        // A date too wide for a line ends on the next one, and that line keeps its own words.
        {"SHOP80", "{wide double wide}{date}{mode wipe down}{wrap}{mode hold}ABCDEF",
         "{wide double wide}{date}{mode wipe down}{wrap}{mode hold}ABCDEF"},
        // Only an animation in the 5-row or a 7-row font has a page of its own on two lines.
        {"CAFE120", "{font 16}AB{animation Fish}CD", "{font 16}AB{animation animal}CD"},
    };
    std::map<std::string, std::unique_ptr<Workspace>> workspaces;
    for (const FormCase& c : cases) {
        SCOPED_TRACE(std::string(c.display) + ": " + c.given);
        auto& made = workspaces[c.display];
        if (!made) made = std::make_unique<Workspace>(c.display);
        const Workspace& ws = *made;
        CommandResult set = ws.set(1, c.given);
        ASSERT_EQ(set.status, 0) << set.out;
        EXPECT_EQ(set.out, "");
        EXPECT_EQ(ws.show(1), c.shown);
    }
}

TEST(TextForm, RefusesWhatTheSignDoesNotOfferNamingWhatItDoes) {
    const FormCase cases[] = {
        {"SHOP80", "{green}x",
         "{green}: not a word of the text form, nor a colour this sign offers (red, dim red)"},
        {"SHOP80", "{shadow}x",
         "{shadow}: this sign offers no such aspect; it offers normal, wide, double wide, wide "
         "double wide"},
        {"SHOP80", "{font 16}x",
         "{font 16}: this sign offers no such font; it offers 5, 7, 7 fancy, 15 fancy"},
        {"SHOP80", "{mode rotate s}x",
         "{mode rotate s}: this sign offers no such mode; it offers automode, "
         "flash, hold, interlock, roll up, roll down, roll left, roll right, "
         "roll in, roll out, scroll, snow, sparkle, spray, starburst, switch, "
         "twinkle, wipe up, wipe down, wipe left, wipe right, wipe in, wipe out"},
        {"SHOP80", "{animation rocket}x",
         "{animation rocket}: this sign offers no such animation; it offers welcome, slot machine, "
         "thank you, no smoking, animal, fireworks, turbo car, cherry bomb, don't drink"},
        // Entry 13, which this sign's palette does not have; "all" only chooses the palette.
        {"SHOP80", "{animation code 7}x",
         "{animation code 7}: this sign offers no such animation; it offers welcome, slot "
         "machine, thank you, no smoking, animal, fireworks, turbo car, cherry bomb, don't drink"},
        {"SHOP80", "{animation all}x",
         "{animation all}: this sign offers no such animation; it offers welcome, slot machine, "
         "thank you, no smoking, animal, fireworks, turbo car, cherry bomb, don't drink"},
        // What the files cannot keep: text after an animation that has a page of its own, a
        // mode past the line tables.
        {"CAFE120", "A{animation fish}",
         "{animation fish}: an animation has a page of its own on this sign: put \\n before it"},
        {"CAFE120", "A\\n\\n{animation fish}B",
         "an animation has a page of its own on this sign: end its line right after it (\\n)"},
        {"COLOR96", "{#-1-1-1}x",
         "{#-1-1-1}: not a word of the text form, nor a colour this sign offers (#RRGGBB, rainbow "
         "1, rainbow 2, colour mix, auto colour)"},
        {"COLOR96", "{#12345g}x",
         "{#12345g}: not a word of the text form, nor a colour this sign offers (#RRGGBB, rainbow "
         "1, rainbow 2, colour mix, auto colour)"},
        {"COLOR96", "{red}x",
         "{red}: not a word of the text form, nor a colour this sign offers (#RRGGBB, rainbow 1, "
         "rainbow 2, "
         "colour mix, auto colour)"},
        {"SHOP80", "{speed 9}x", "{speed 9}: speeds are 1 to 5, or {nohold}"},
        {"SHOP80", "a\fb", "character 2 is a control code the sign would misread"},
        {"SHOP80", "x{off}", "{off}: only at the very start of a message"},
        {"SHOP80", "a } b", "a lone } at character 3 (write }} for a brace)"},
        {"SHOP80", "{red", "a { at character 1 is not closed (write {{ for a brace)"},
        {"SHOP80", "{= two words}",
         "{= two words}: a placeholder's name is letters, digits, _, - and ."},
        {"SHOP80", "{{= price}}",
         "{{= price}} would be read as the placeholder {= price}; write it that way if one is "
         "meant"},
    };
    std::map<std::string, std::unique_ptr<Workspace>> workspaces;
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.given);
        auto& made = workspaces[c.display];
        if (!made) made = std::make_unique<Workspace>(c.display);
        const Workspace& ws = *made;
        CommandResult set = ws.set(1, c.given);
        EXPECT_EQ(set.status, 1);
        EXPECT_EQ(set.out, std::string("signcast-cli: the text: ") + c.shown + "\n");
        EXPECT_EQ(ws.show(1), "");
    }
    const Workspace& ws = *workspaces["SHOP80"];
    EXPECT_EQ(ws.set(1, std::string(255, '\n') + "{mode snow}x").out,
              "signcast-cli: the text: {mode snow}: line 256 is past the 255 lines whose mode, "
              "speed and alignment a message keeps\n");
    // Within the table as typed, past it once the wrap has broken the long word.
    EXPECT_EQ(ws.set(1, std::string(253, '\n') + std::string(40, 'x') + "\n{animation animal}").out,
              "signcast-cli: message 1: once wrapped to the sign's lines an animation starts line "
              "258, past the 255 lines whose animations a message keeps\n");
    EXPECT_EQ(ws.run("set 1 x --header '{off}'").out,
              "signcast-cli: the header: {off}: only at the very start of a message\n");
    EXPECT_EQ(
        ws.set(3, "x").out,
        "signcast-cli: messages are numbered without gaps: this folder takes numbers 1 to 2\n");
}

// What show prints, given back to set, writes the very same files: the demo messages and one
// message with most of the form, on every shipped profile.
TEST(TextForm, ShowThenSetGivesIdenticalFilesOnEveryProfile) {
    for (const char* display : kProfiles) {
        SCOPED_TRACE(display);
        Workspace ws(display, "--demo");
        const bool rgb = std::string(display) == "COLOR96";
        // A one-line sign takes no header.
        const bool header = std::string(display) != "SHOP80";
        ASSERT_EQ(ws.set(4,
                         std::string("{left}{mode roll left}{speed 5}Price {") +
                             (rgb ? "#00FF00" : "dim red") +
                             "}{wide}{= price}{normal} at {time}\\n{centre}{nohold}{{ok}} {date}",
                         header ? "--header " + shellQuoted("{flash}Menu") : "")
                      .status,
                  0);
        ASSERT_EQ(ws.set(5, "{off}Closed\\n{animation welcome}").status, 0);
        const auto before = ws.files();
        for (int n = 1; n <= 5; ++n) {
            const std::string form = ws.show(n);
            CommandResult set = ws.run("set " + std::to_string(n) + " " + shellQuoted(form));
            ASSERT_EQ(set.status, 0) << set.out;
            EXPECT_EQ(ws.show(n), form);
        }
        EXPECT_EQ(ws.files(), before);
    }
}

TEST(TextForm, HeaderIsSetShownAndKept) {
    Workspace ws("CAFE120");
    ASSERT_EQ(ws.set(1, "Soup", "--header '{green}Menu' --off").status, 0);
    EXPECT_EQ(ws.show(1), "{off}Soup");
    EXPECT_EQ(ws.run("show 1 --header").out, "{green}Menu\n");
    ASSERT_EQ(ws.set(1, "Stew").status, 0);  // the header stays
    EXPECT_EQ(ws.run("show 1 --header").out, "{green}Menu\n");
    ASSERT_EQ(ws.set(1, "Stew", "--header ''").status, 0);  // and goes when emptied
    EXPECT_EQ(ws.run("show 1 --header").out, "\n");
    EXPECT_EQ(ws.run("list").out, "  1  on      4    0  Stew\n");
}

// copy: the other sign's mappings one a line on stderr, --as, --strict writing nothing, and a
// target that is not a workspace.
TEST(Copy, PutsTheMessageIntoAnotherWorkspaceAdaptedAndSaysWhatChanged) {
    Workspace cafe("CAFE120"), shop("SHOP80");
    ASSERT_EQ(cafe.set(1, "{yellow}{shadow}Hi", "--header '{green}Menu'").status, 0);
    const auto before = shop.files();
    const std::string mapped =
        "signcast-cli: header run 1 (\"Menu\"): colour 2 -> 0\n"
        "signcast-cli: message run 1 (\"Hi\"): colour 4 -> 0\n"
        "signcast-cli: message run 1 (\"Hi\"): aspect 4 -> 0\n";
    CommandResult strict = cafe.run("copy 1 --to " + shop.path + " --strict --fit");
    EXPECT_EQ(strict.status, 1);
    EXPECT_EQ(strict.out.substr(0, mapped.size()), mapped) << strict.out;
    EXPECT_EQ(shop.files(), before);

    // One line gives no header room: refused unless cut.
    CommandResult refused = cafe.run("copy 1 --to " + shop.path);
    EXPECT_EQ(refused.status, 1) << refused.out;
    EXPECT_NE(refused.out.find("header"), std::string::npos) << refused.out;
    EXPECT_EQ(shop.files(), before);

    CommandResult copied = cafe.run("copy 1 --to " + shop.path + " --as 2 --fit");
    EXPECT_EQ(copied.status, 0) << copied.out;
    EXPECT_EQ(copied.out, mapped + "signcast-cli: header: cut to fit: 1 line -> 0 lines\n");
    EXPECT_EQ(shop.show(2), "Hi");
    EXPECT_EQ(shop.show(1), "");

    CommandResult nowhere = cafe.run("copy 1 --to " + (cafe.dir / "nothing").string());
    EXPECT_EQ(nowhere.status, 1);
    EXPECT_NE(nowhere.out.find("is not a workspace (it has no Editor.ini); make one with "
                               "'signcast-cli init DIR --display NAME'"),
              std::string::npos)
        << nowhere.out;
    EXPECT_EQ(cafe.run("copy 1").status, 2);
    EXPECT_EQ(cafe.run("copy 1 --to").status, 2);
    EXPECT_EQ(cafe.run("copy 9 --to " + shop.path).status, 1);
}

struct AlphabetCase {
    const char* language;
    const char* given;
    const char* shown;
    const char* replaced;  // what set says, empty when nothing was replaced
};

TEST(TextForm, OtherAlphabetsAreTransliteratedOrRefusedWhenStrict) {
    const AlphabetCase cases[] = {
        {"Polish", "Łódź", "Lódz", "Ł -> L, ź -> z"},
        {"Czech", "Dvořák", "Dvorák", "ř -> r"},
        {"German", "Grüße", "Grüße", ""},
        {"French", "Crème brûlée 4 €", "Crème brûlée 4 €", ""},
        {"Turkish", "Kırşehir", "Kirsehir", "ı -> i, ş -> s"},
        {"Russian", "Борщ", "Borshch", "Б -> B, о -> o, р -> r, щ -> shch"},
        {"Greek", "Καφές", "Kaphés", "Κ -> K, α -> a, φ -> ph, έ -> é, ς -> s"},
        // The report says what was stored: the word spelt as a whole, þ (the code of an
        // animation) spelt th, an accent sent after its letter joined to it, a mark with no
        // Latin form dropped.
        {"Russian word", "Кафе", "Kafe", "Кафе -> Kafe"},
        {"Icelandic", "Skál aþb", "Skál athb", "þ -> th"},
        {"Decomposed", "Cafe\u0301", "Café", ""},
        {"Hindi", "नमस्ते", "namaste", "नमस्ते -> namaste"},
        {"Mark alone", "a\u0301\u0489b", "áb", "U+0489 -> \"\""},
    };
    Workspace ws("SHOP80");
    for (const AlphabetCase& c : cases) {
        SCOPED_TRACE(c.language);
        CommandResult set = ws.set(1, c.given);
        ASSERT_EQ(set.status, 0) << set.out;
        EXPECT_EQ(set.out,
                  *c.replaced ? std::string("signcast-cli: replaced ") + c.replaced + "\n" : "");
        EXPECT_EQ(ws.show(1), c.shown);
        CommandResult strict = ws.set(1, c.given, "--strict");
        EXPECT_EQ(strict.status, *c.replaced ? 1 : 0) << strict.out;
        if (*c.replaced) {
            EXPECT_NE(strict.out.find("is not in the sign's character set"), std::string::npos)
                << strict.out;
        }
    }
    EXPECT_EQ(ws.set(1, "Hot \xF0\x9F\x94\xA5 soup").out,
              "signcast-cli: the text: the character \xF0\x9F\x94\xA5 (U+1F525) at position 5 has "
              "no form in the sign's character set\n");
    EXPECT_EQ(ws.set(1, "a\u200Bb").out,
              "signcast-cli: the text: the character U+200B at position 2 has no form in the "
              "sign's character set\n");
    EXPECT_EQ(ws.set(1,
                     "a\xFF"
                     "b")
                  .out,
              "signcast-cli: the text: the text is not valid UTF-8 (byte 2)\n");
}

TEST(TextForm, ImportTransliteratesRunsAndRefusesThemWhenStrict) {
    Workspace ws("SHOP80");
    ws.dir.write("m.json", R"({"format": "signcast-message", "version": 1, "colours": "palette",
        "message": {"lines": [], "runs": [{"text": "Łódź", "colour": 0, "font": 1, "aspect": 0}]}})");
    const std::string file = (ws.dir / "m.json").string();
    CommandResult strict = ws.run("import 1 " + file + " --strict");
    EXPECT_EQ(strict.status, 1);
    EXPECT_EQ(strict.out,
              "signcast-cli: " + file +
                  ": message run 1: the character Ł (U+0141) at position 1 is not in the sign's "
                  "character set\n");
    CommandResult taken = ws.run("import 1 " + file);
    EXPECT_EQ(taken.status, 0);
    EXPECT_EQ(taken.out, "signcast-cli: replaced Ł -> L, ź -> z\n");
    EXPECT_EQ(ws.show(1), "Lódz");
}

// A workspace whose sign is a signsim on loopback.
struct SignWorkspace {
    TempFolder simDir;
    Signsim sim;
    std::unique_ptr<Workspace> ws;
    int transmissions = 0;

    explicit SignWorkspace(const std::string& display)
        : sim(SIGNSIM_PATH, simDir / "state.json",
              std::filesystem::path(SIGNCAST_RESOURCE_DIR) / "profiles" / (display + ".ini")) {
        ws = std::make_unique<Workspace>(display, "--ip 127.0.0.1:" + std::to_string(sim.tcpPort));
    }
    // What the sign holds after a send that went: the question and the transmission.
    json sent() {
        transmissions += 2;
        return signsimState(simDir / "state.json", transmissions);
    }
    std::string shows(const json& state, const char* label = "A") const {
        return textOf(state["textFiles"][label]);
    }
};

TEST(LiveValues, FilledFromEachSourceAtSendTimeWhileTheFilesKeepThePlaceholders) {
    SignWorkspace sign("SHOP80");
    const Workspace& ws = *sign.ws;
    ASSERT_EQ(ws.set(1, "{= item} {= price}").status, 0);
    const auto files = ws.files();

    CommandResult sent = ws.run("send --all --set item=Tea --set 'price=1,20 €'");
    ASSERT_EQ(sent.status, 0) << sent.out;
    EXPECT_EQ(sign.shows(sign.sent()), "Tea 1,20 €");

    ws.dir.write("values.txt", "# today\nitem=Soup\nprice=4.50\n");
    ASSERT_EQ(
        ws.run("send --all --values " + (ws.dir / "values.txt").string() + " --set price=3.90")
            .status,
        0);
    EXPECT_EQ(sign.shows(sign.sent()), "Soup 3.90");

    ws.dir.write("menu.csv", "item,price\nCoffee,1.20\n\"Cake, lemon\",\"2.\"\"50\"\"\"\n");
    ASSERT_EQ(ws.run("send --all --values " + (ws.dir / "menu.csv").string() + " --row 2").status,
              0);
    EXPECT_EQ(sign.shows(sign.sent()), "Cake, lemon 2.\"50\"");

    // Other alphabets in values are transliterated too.
    CommandResult polish = ws.run("send --all --set item=Żurek --set price=9");
    EXPECT_EQ(polish.out.substr(0, polish.out.find('\n')), "signcast-cli: replaced Ż -> Z");
    EXPECT_EQ(sign.shows(sign.sent()), "Zurek 9");

    EXPECT_EQ(ws.files(), files);
    EXPECT_EQ(ws.show(1), "{= item} {= price}");
    CommandResult hex = ws.run("transmission --one 1 --hex --set item=a --set price=b");
    EXPECT_EQ(hex.status, 0) << hex.out;
}

TEST(LiveValues, AMissingValueSendsNothing) {
    SignWorkspace sign("SHOP80");
    const Workspace& ws = *sign.ws;
    ASSERT_EQ(ws.set(1, "Open").status, 0);
    ASSERT_EQ(ws.set(2, "Now {= price}").status, 0);
    CommandResult missing = ws.run("send --all --set prize=2");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "signcast-cli: message 2, no value for {= price}\n");
    EXPECT_EQ(ws.run("transmission --all --hex").out,
              "signcast-cli: message 2, no value for {= price}\n");
    // Message 0 alone needs no value.
    EXPECT_EQ(ws.run("transmission --one 1 --hex").status, 0);
    ws.dir.write("menu.csv", "price\n1\n");
    EXPECT_EQ(
        ws.run("send --all --values " + (ws.dir / "menu.csv").string() + " --row 3").out,
        "signcast-cli: " + (ws.dir / "menu.csv").string() + " has 1 rows; there is no row 3\n");
    EXPECT_EQ(ws.run("send --all --row 1").out,
              "signcast-cli: send: wrong argument: --row without --values FILE\n"
              "Try 'signcast-cli --help' for more information.\n");
    EXPECT_EQ(ws.run("send --all --set price").status, 2);
    // Nothing reached the sign.
    std::ifstream state(sign.simDir / "state.json");
    EXPECT_FALSE(state && json::parse(state, nullptr, false).value("transmissions", 0) > 0);
}

TEST(LiveValues, ALongValueWrapsOntoTheNextLineAsTheEditorWraps) {
    SignWorkspace sign("CAFE120");
    const Workspace& ws = *sign.ws;
    ASSERT_EQ(ws.set(1, "Today: {= dish}").status, 0);
    ASSERT_EQ(ws.run("send --all --set dish=Soup").status, 0);
    json state = sign.sent();
    auto breaks = [&](const json& s) {
        int soft = 0;
        for (const json& item : s["textFiles"]["A"]["frames"][0]["items"])
            soft += item.value("break", "") == "soft";
        return soft;
    };
    EXPECT_EQ(breaks(state), 0);
    ASSERT_EQ(ws.run("send --all --set 'dish=Roast chicken with potatoes'").status, 0);
    state = sign.sent();
    EXPECT_EQ(sign.shows(state), "Today: Roast chicken with potatoes");
    EXPECT_GE(breaks(state), 1);
    EXPECT_EQ(ws.show(1), "Today: {= dish}");
}

// The README's examples, each run as cron, systemd or a person would run it.
struct Example : SignWorkspace {
    Example() : SignWorkspace("SHOP80") {
        std::filesystem::create_directory_symlink(ws->path, ws->dir / "sign");
    }
    std::string examples = std::string(SIGNCAST_SOURCE_DIR) + "/docs/examples/";
    // Runs a shell command with the workspace as $HOME/sign and signcast-cli on the PATH.
    CommandResult shell(const std::string& command) {
        const std::string cliFolder = std::filesystem::path(SIGNCAST_CLI).parent_path().string();
        return runCommand("HOME=" + ws->dir.path().string() + " PATH=" + cliFolder +
                          ":$PATH SECONDS_PER_ROW=0 sh -c " + shellQuoted(command) + " 2>&1");
    }
    std::string read(const std::string& name) const {
        std::ifstream in(examples + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST(ScriptExamples, CronPutsTheTemperatureOnMessageOne) {
    Example e;
    ASSERT_EQ(e.ws->set(1, "Welcome").status, 0);
    ASSERT_EQ(e.ws->set(2, "Outside: {= temperature} °C").status, 0);
    e.ws->dir.write("sign/temperature", "12.5\n");
    // The cron line is the file's last line.
    std::string line = e.read("temperature.cron");
    line = line.substr(line.rfind('\n', line.size() - 2) + 1);
    ASSERT_EQ(line.rfind("*/10 * * * * ", 0), 0u) << line;
    CommandResult r = e.shell(line.substr(13));
    ASSERT_EQ(r.status, 0) << r.out;
    const json state = e.sent();
    EXPECT_EQ(e.shows(state, "B"), "Outside: 12.5 °C");
    EXPECT_EQ(e.shows(state, "A"), "Welcome");
}

TEST(ScriptExamples, TimerSwitchesTheOpenMessageOnAtOpeningTime) {
    Example e;
    ASSERT_EQ(e.ws->set(1, "{off}We are open").status, 0);
    const std::string timer = e.read("sign-opening.timer"),
                      service = e.read("sign-opening.service");
    EXPECT_NE(timer.find("OnCalendar=Mon..Sat 09:00"), std::string::npos);
    const std::string execStart = "ExecStart=/bin/sh %h/sign/opening.sh\n";
    ASSERT_NE(service.find(execStart), std::string::npos) << service;
    std::filesystem::copy_file(e.examples + "opening.sh",
                               std::filesystem::path(e.ws->path) / "opening.sh");
    CommandResult r = e.shell("/bin/sh \"$HOME/sign/opening.sh\"");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(e.shows(e.sent()), "We are open");
    EXPECT_EQ(e.ws->show(1), "We are open");
}

TEST(ScriptExamples, LoopSendsEachRowOfACsvInTurn) {
    Example e;
    ASSERT_EQ(e.ws->set(1, "{= dish}: {= price}").status, 0);
    e.ws->dir.write("sign/dishes.csv", "dish,price\nSoup,4.50\nPie,6.00\nTart,3.20\n");
    CommandResult r = e.shell("cd \"$HOME/sign\" && /bin/sh " + e.examples + "dishes.sh");
    ASSERT_EQ(r.status, 0) << r.out;
    e.transmissions += 4;
    const json state = e.sent();
    EXPECT_EQ(e.shows(state), "Tart: 3.20");
    EXPECT_EQ(state["transmissions"], 6);
}

}  // namespace
}  // namespace signcast
