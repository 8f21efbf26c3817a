/*
 * Makes a sample workspace on disk, changes single keys in its ini files, reads it with
 * readWorkspace and checks the settings that come out. A fixture holds the folder, a UI that
 * records message boxes, and the settings. Edits touch only the files, so they have to come before
 * the read that should see them. Successful reads are judged by the derived values, failed ones by
 * the status and the recorded boxes. The last test goes the other way: it changes settings in
 * memory, writes them out, and checks both the ini text and a second read.
 */
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/workspace.h"

namespace signcast {
namespace {

using namespace signcast::testing;

// One workspace per case keeps edits and recorded boxes from leaking into the next. The
// constructor only lays out the files; settings stays at its defaults until read() is called.
struct Workspace {
    TempFolder dir;
    RecordingUi ui;
    Settings settings;

    explicit Workspace(std::string_view display = "CAFE120") { makeWorkspace(dir, display); }
    void set(std::string_view section, std::string_view key, std::string_view value) {
        writeProfileString(dir / "Editor.ini", section, key, value);
    }
    // The profile's name is fixed, so this has an effect on the read only while the workspace
    // shows CAFE120, not for one made with COLOR96.
    void setProfile(std::string_view section, std::string_view key, std::string_view value) {
        writeProfileString(dir / "CAFE120.ini", section, key, value);
    }
    ReadStatus read() { return readWorkspace(dir, settings, ui); }
    // Text of the latest box, or an empty text when none was shown, so a test that expected an
    // error fails on the comparison and not on an empty list.
    std::string fatalText() const { return ui.boxes.empty() ? "" : ui.boxes.back().text; }
};

TEST(Settings, ReadsASampleWorkspaceWithItsDerivedValues) {
    Workspace w;
    // Written in small letters on purpose: the window title keeps the spelling of the ini file,
    // while the display name comes out as CAFE120.
    w.set("Lumitext", "Display", "cafe120");
    ASSERT_EQ(w.read(), ReadStatus::Ok);
    const Settings& s = w.settings;
    EXPECT_TRUE(w.ui.boxes.empty());
    EXPECT_EQ(s.windowTitle, "cafe120  Signcast II - 2.4.0.0");
    EXPECT_EQ(s.display, "CAFE120");
    EXPECT_EQ(s.signature, "364");
    EXPECT_EQ(s.xres, 120);
    EXPECT_EQ(s.linesPerPage, 2);
    EXPECT_EQ(s.language(), Language::English);
    EXPECT_EQ(s.colourModel(), ColourModel::Palette);
    const auto offered = s.fontSizesOffered();
    std::vector<FontSize> sizes(offered.begin(), offered.end());
    // The comparison covers the order as well: 16 rows are offered before 15.
    EXPECT_EQ(sizes, (std::vector<FontSize>{FontSize::Rows5, FontSize::Rows7, FontSize::Rows16,
                                            FontSize::Rows15}));
    const auto aspectList = s.aspectsOffered();
    std::vector<int> aspects(aspectList.begin(), aspectList.end());
    EXPECT_EQ(aspects, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(s.speedTexts[0], "No hold");
    EXPECT_EQ(s.modesOffered().size(), 26u);
}

TEST(Settings, EditorIniRules) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> keys;
        // A plain function pointer, so the lambdas in the table cannot capture anything and see
        // only the settings.
        void (*check)(const Settings&);
    };
    // The file counts zoom from one and the settings from zero: "3" gives 2 and "8" gives 7, while
    // "9" and an empty value fall back to 1. A window of 300 by 300 is raised to 640 by 480, and a
    // WindowX of 2001 leaves both coordinates at 10. Country must match in case, or the language
    // is English. With Ethernet off, the address is blank even if the file has one.
    const Case cases[] = {
        {{{"Country", "France"}},
         [](const Settings& s) { EXPECT_EQ(s.language(), Language::French); }},
        {{{"Country", "france"}},
         [](const Settings& s) { EXPECT_EQ(s.language(), Language::English); }},
        {{{"WindowDX", "300"}, {"WindowDY", "300"}},
         [](const Settings& s) {
             EXPECT_EQ(std::pair(s.windowDX, s.windowDY), std::pair(640, 480));
         }},
        {{{"WindowX", "2001"}},
         [](const Settings& s) { EXPECT_EQ(std::pair(s.windowX, s.windowY), std::pair(10, 10)); }},
        {{{"Zoom", ""}}, [](const Settings& s) { EXPECT_EQ(s.zoom, 1); }},
        {{{"Zoom", "3"}}, [](const Settings& s) { EXPECT_EQ(s.zoom, 2); }},
        {{{"Zoom", "8"}}, [](const Settings& s) { EXPECT_EQ(s.zoom, 7); }},  // 600 %
        {{{"Zoom", "9"}}, [](const Settings& s) { EXPECT_EQ(s.zoom, 1); }},
        {{{"COM", "-2"}}, [](const Settings& s) { EXPECT_EQ(s.comPort, 255); }},
        {{{"EthernetEnabled", "1"}, {"IPPort", "0"}, {"IPTimeout", "0"}},
         [](const Settings& s) {
             EXPECT_EQ(s.ipAddress, "127.0.0.1");
             EXPECT_EQ(s.ipPort, 3001);
             EXPECT_EQ(s.ipTimeout, 10000);
         }},
        {{{"EthernetEnabled", "0"}, {"IPAddress", "10.0.0.9"}},
         [](const Settings& s) { EXPECT_EQ(s.ipAddress, ""); }},
    };
    for (const Case& c : cases) {
        Workspace w;
        std::string trace;
        for (auto [key, value] : c.keys) {
            w.set("Lumitext", key, value);
            trace += std::string(key) + "=" + value + " ";
        }
        // The check functions do not know which row they serve; the trace adds the row's keys and
        // values to their failures.
        SCOPED_TRACE(trace);
        ASSERT_EQ(w.read(), ReadStatus::Ok);
        c.check(w.settings);
    }
}

// The keys are written out of order, and 130 must still come first. Values may be hexadecimal:
// 0x41 is 65, the letter A. The pair 128 = 0 is dropped, which leaves two entries, and a key
// without an entry maps to itself.
TEST(Settings, KeyMapKeepsNonZeroPairsInKeyOrder) {
    Workspace w;
    w.set("Fonts", "233", "69");
    w.set("Fonts", "130", "0x41");
    w.set("Fonts", "128", "0");
    ASSERT_EQ(w.read(), ReadStatus::Ok);
    ASSERT_EQ(w.settings.keyMap.size(), 2u);
    EXPECT_EQ(w.settings.keyMap[0].typed, 130);
    EXPECT_EQ(w.settings.mapKey(233), 69);
    EXPECT_EQ(w.settings.mapKey(130), 'A');
    EXPECT_EQ(w.settings.mapKey(128), 128);
}

TEST(Settings, ColourKeysPairWithCodesAsThePaletteShowsThem) {
    Workspace w;
    // One key, two tables: "No" for Color4 clears entry 7 of colourOffered and entry 4 of
    // colourKeyOffered, while entry 4 of colourOffered stays set. Code that looks up a colour has
    // to pick the table that fits its use.
    w.setProfile("Colors", "Color4", "No");
    w.setProfile("Colors", "Color3", "Red");
    ASSERT_EQ(w.read(), ReadStatus::Ok);
    EXPECT_FALSE(w.settings.colourOffered[7]);  // Color4 stands for code 7 on the palette
    EXPECT_TRUE(w.settings.colourOffered[4]);
    EXPECT_FALSE(w.settings.colourKeyOffered[4]);  // and for code 4 when text is loaded
    EXPECT_TRUE(w.settings.colourOffered[3]);
}

TEST(Settings, RgbProfile) {
    Workspace w("COLOR96");
    ASSERT_EQ(w.read(), ReadStatus::Ok);
    const Settings& s = w.settings;
    EXPECT_TRUE(s.isRgb());
    EXPECT_TRUE(s.colourOffered[0]);
    EXPECT_FALSE(s.colourOffered[1]);
    EXPECT_EQ(s.customColours[0], 0x0000FF);
    EXPECT_EQ(s.animations[13], "Turbo car");
    // A position in the offered list is not a mode number: position 1 holds mode 13. Number 13
    // also names an animation, "Turbo car", in a separate table.
    EXPECT_EQ(s.modesOffered()[1], 13);  // Cycle color comes second
    EXPECT_EQ(modeName(13, s.colourModel()), "Cycle color");
}

TEST(Settings, LinesPerPageFollowsRowsAndProtocol) {
    struct Case {
        const char* protocol;
        const char* yres;
        int lines;
    };
    // Under protocol 1 the rows decide: 7 give one line, 9 give two and 21 give three. Rows alone
    // are not enough, though: 64 rows under protocol 2 and 24 under protocol 3 still make one
    // line, and 16 under protocol 4 make two.
    for (Case c : {Case{"1", "7", 1},
                   {"1", "9", 2},
                   {"1", "21", 3},
                   {"2", "64", 1},
                   {"3", "24", 1},
                   {"4", "16", 2}}) {
        Workspace w;
        w.setProfile("Display", "Protocol", c.protocol);
        w.setProfile("Display", "Yres", c.yres);
        // Filled in alike for each case, so that the rows of the table differ only in Protocol and
        // Yres.
        w.setProfile("Animations", "ani12", "x");
        for (const char* key : {"ani13", "ani14", "ani15", "ani16"})
            w.setProfile("Animations", key, "x");
        w.setProfile("Modes", "Cycle color", "1");
        ASSERT_EQ(w.read(), ReadStatus::Ok) << c.protocol;
        EXPECT_EQ(w.settings.linesPerPage, c.lines) << c.protocol << " " << c.yres;
    }
}

TEST(Settings, AnimationPaletteVariantIsTheFirstLetterOfAni6) {
    Workspace w;
    // The letter is stored as a capital: "none" gives 'N'.
    w.setProfile("Animations", "ani6", "none");
    ASSERT_EQ(w.read(), ReadStatus::Ok);
    EXPECT_EQ(w.settings.animationPaletteVariant, 'N');
}

TEST(Settings, FatalErrors) {
    {
        Workspace w;
        // With the whole file gone, the error names the first field that was looked for, Display
        // in section Lumitext.
        std::filesystem::remove(w.dir / "Editor.ini");
        EXPECT_EQ(w.read(), ReadStatus::Fatal);
        ASSERT_EQ(w.ui.boxes.size(), 1u);
        EXPECT_EQ(w.ui.boxes[0].caption, "Fatal Error # 3");
        EXPECT_EQ(
            w.fatalText().substr(w.fatalText().find("\nFile")),
            "\nFile: " + (w.dir / "Editor.ini").string() + "\nSection: Lumitext\nField: Display");
    }
    {
        Workspace w;
        removeKey(w.dir, "CAFE120.ini", "Name");
        EXPECT_EQ(w.read(), ReadStatus::Fatal);
        EXPECT_NE(w.fatalText().find("File: " + (w.dir / "CAFE120.ini").string() +
                                     "\nSection: Display\nField: Name"),
                  std::string::npos);
    }
    {
        // The country is taken from Editor.ini before the profile's name is checked, so the error
        // about the name already appears in German.
        Workspace w;
        w.set("Lumitext", "Country", "Germany");
        w.setProfile("Display", "Name", "OTHER");
        EXPECT_EQ(w.read(), ReadStatus::Fatal);
        EXPECT_EQ(w.ui.boxes.back().caption, "Fataler Fehler # 6");
        // The length counts bytes: the text has 22 characters, and the ü takes two bytes in UTF-8.
        EXPECT_EQ(w.fatalText().substr(0, 23), "Ungültiger Displayname");
    }
    {
        Workspace w;
        // A mode's value has to be a number; the box names the section and field where a word was
        // found.
        w.setProfile("Modes", "Scroll", "yes");
        EXPECT_EQ(w.read(), ReadStatus::Fatal);
        EXPECT_EQ(w.ui.boxes.back().caption, "Fatal Error # 1");
        EXPECT_NE(w.fatalText().find("Section: Modes\nField: Scroll"), std::string::npos);
    }
    {
        Workspace w;
        // The value "err" counts as a failed read of the key, just as if the key were absent.
        w.setProfile("Speeds", "Speed3", "err");
        EXPECT_EQ(w.read(), ReadStatus::Fatal);
        EXPECT_EQ(w.ui.boxes.size(), 1u);  // nothing after the first missing key is read
    }
    {
        Workspace w;
        w.set("Lumitext", "Display", "../CAFE120");
        EXPECT_EQ(w.read(), ReadStatus::Fatal);  // a display name cannot lead out of the folder
    }
}

TEST(Settings, WriteBacks) {
    Workspace w("COLOR96");
    ASSERT_EQ(w.read(), ReadStatus::Ok);
    w.settings.zoom = 2;
    w.settings.windowX = 33;
    w.settings.customColours[15] = 0xABCDEF;
    ASSERT_FALSE(writeWindowSettings(w.dir.path(), w.settings));
    // Takes no folder, unlike the two other writers, so it depends on what readWorkspace left in
    // the settings.
    ASSERT_FALSE(writeCustomColours(w.settings));
    ASSERT_FALSE(writeSerialPort(w.dir.path(), 4));
    const std::string ini = w.dir.read("Editor.ini");
    // Zoom 2 goes out as 3, the reverse of the shift made when reading. The text is matched
    // exactly, with the space after the window values and none after COM=4.
    EXPECT_NE(ini.find("Zoom=3 \n"), std::string::npos);
    EXPECT_NE(ini.find("WindowX=33 \n"), std::string::npos);
    EXPECT_NE(ini.find("COM=4\n"), std::string::npos);
    // The key's last character is the index as a hexadecimal digit: entry 15 is RGB_F.
    EXPECT_NE(w.dir.read("COLOR96.ini").find("RGB_F=0xABCDEF"), std::string::npos);
    // A fresh object, so the values checked below can only have come from the files.
    Settings again;
    ASSERT_EQ(readWorkspace(w.dir, again, w.ui), ReadStatus::Ok);
    EXPECT_EQ(again.zoom, 2);
    EXPECT_EQ(again.customColours[15], 0xABCDEF);
}

}  // namespace
}  // namespace signcast
