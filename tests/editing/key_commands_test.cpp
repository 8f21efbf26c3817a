#include "editing/key_commands.h"

#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "platform/profile_file.h"

namespace signcast {
namespace {

using testing::EditorFixture;

TEST(KeyCommands, TheKeyMapTranslatesTypedCodes) {
    EditorFixture f("SHOP80", [](const testing::TempFolder& dir) {
        writeProfileString(dir / "Editor.ini", "Fonts", "233", "69");
    });
    f.type("\xe9");
    EXPECT_EQ(f.text(), "E");
}

TEST(KeyCommands, CodesWithoutACommand) {
    struct Case {
        int code;
        std::string text;  // after typing "AB" and then the code
    };
    const Case cases[] = {
        {9, "AB"},        // Tab too
        {12, "AB"},       // only the wrap pass puts in soft breaks
        {173, "AB\xad"},  // the Insert key types its code
    };
    for (const Case& c : cases) {
        EditorFixture f;
        f.type("AB");
        f.e().typeKey(c.code);
        EXPECT_EQ(f.text(), c.text) << "code " << c.code;
    }
}

// The sign reads these as codes (Esc as the start of a frame): typed or mapped, none of them
// reaches the text.
TEST(KeyCommands, ControlCodesNeverEnterTheText) {
    EditorFixture f("SHOP80", [](const testing::TempFolder& dir) {
        writeProfileString(dir / "Editor.ini", "Fonts", "200", "28");  // mapped to a code
    });
    f.type("AB");
    for (int code : {27, 28, 29, 30, 31}) f.e().typeKey(code);
    f.type("\xc8");
    EXPECT_EQ(f.text(), "AB");
    EXPECT_EQ(f.buffer().caret, 2);
    EXPECT_TRUE(f.ui.boxes.empty());  // no "Internal message" from the wrap pass
}

TEST(KeyCommands, EscClosesTheOpenPopupPaletteAndOtherwiseDoesNothing) {
    for (Control popup :
         {Control::OpenColourPalette, Control::OpenFontPalette, Control::OpenAnimationPalette}) {
        EditorFixture f;
        f.type("AB");
        f.e().command(popup);
        ASSERT_TRUE(f.e().palette().colourPaletteShown || f.e().palette().fontPaletteShown ||
                    f.e().palette().animationPaletteShown);
        f.e().typeKey(27);
        EXPECT_FALSE(f.e().palette().colourPaletteShown || f.e().palette().fontPaletteShown ||
                     f.e().palette().animationPaletteShown);
        f.e().typeKey(27);
        EXPECT_EQ(f.text(), "AB");
        EXPECT_EQ(f.buffer().caret, 2);
    }
}

// Moves the caret with the arrow keys' codes.
void caretTo(EditorFixture& f, int position) {
    while (f.buffer().caret > 0) f.e().typeKey(165);
    for (int i = 0; i < position; ++i) f.e().typeKey(167);
    ASSERT_EQ(f.buffer().caret, position);
}

// Every key of the navigation range, pressed (virtual keys 33 to 46) and as its key code
// (virtual key + 128), from the end of the second line; undo takes back what a key typed.
TEST(KeyCommands, EveryNavigationKey) {
    struct Case {
        int virtualKey;
        int caret;
        std::string text;
    };
    const std::string text = "AB\rCD\rEF\rGH";
    const Case cases[] = {
        {33, 0, text},                  // Page Up: up a page of lines, here to the start
        {34, 11, text},                 // Page Down: to the end
        {35, 5, text},                  // End: the end of this line
        {36, 3, text},                  // Home: the start of this line
        {37, 4, text},                  // Left
        {38, 2, text},                  // Up: the line break before the caret
        {39, 6, text},                  // Right
        {40, 8, text},                  // Down: the line break after the caret
        {41, 6, "AB\rCD\xA9\rEF\rGH"},  // Select types code 169
        {42, 0, text},                  // Print acts as Page Up
        {43, 6, "AB\rCD\xAB\rEF\rGH"},  // Execute types 171
        {44, 6, "AB\rCD\xAC\rEF\rGH"},  // 172
        {45, 6, "AB\rCD\xAD\rEF\rGH"},  // Insert types 173
        {46, 5, "AB\rCDEF\rGH"},        // Delete: the character at the caret
    };
    EditorFixture f;
    f.type(text);
    for (const Case& c : cases) {
        for (bool pressed : {true, false}) {
            caretTo(f, 5);
            if (pressed)
                f.press(c.virtualKey);
            else
                f.e().typeKey(c.virtualKey + 128);
            const char* route = pressed ? " pressed" : " as its code";
            EXPECT_EQ(f.buffer().caret, c.caret) << "virtual key " << c.virtualKey << route;
            EXPECT_EQ(f.text(), c.text) << "virtual key " << c.virtualKey << route;
            if (c.text != text) f.e().typeKey(26);
            ASSERT_EQ(f.text(), text);
        }
    }
}

// Ctrl+A selects the whole text with the caret at its end; what follows acts on all of it.
TEST(KeyCommands, CtrlASelectsTheWholeText) {
    EditorFixture f;
    f.type("AB\rCD");
    caretTo(f, 1);
    f.e().typeKey(kKeySelectAll);
    EXPECT_EQ(std::min(f.buffer().selAnchor, f.buffer().selEnd), 0);
    EXPECT_EQ(std::max(f.buffer().selAnchor, f.buffer().selEnd), 5);
    EXPECT_EQ(f.buffer().caret, 5);
    f.type("X");
    EXPECT_EQ(f.text(), "X");
    // On an empty text it selects nothing and types nothing.
    f.e().typeKey(kKeyBackspace);
    f.e().typeKey(kKeySelectAll);
    EXPECT_EQ(f.text(), "");
    EXPECT_EQ(f.buffer().selAnchor, f.buffer().selEnd);
}

// The key codes of each class of the command table that is not a navigation key.
TEST(KeyCommands, EveryClassOfTypedCode) {
    const std::string text = "AB\rCD\rEF\rGH";
    EditorFixture f;
    f.type(text);
    caretTo(f, 5);
    for (int code : {2, 4, 5, 6, 7, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21, 23, 27, 31}) {
        f.e().typeKey(code);
        EXPECT_EQ(f.text(), text) << "code " << code << " is ignored";
        EXPECT_EQ(f.buffer().caret, 5) << "code " << code << " is ignored";
    }

    // Typed at the caret: Enter and everything from the space up that is not a command.
    for (int code :
         {13, 32, 126, 127, 128, 154, 156, 160, 169, 171, 172, 173, 175, 200, 253, 255}) {
        caretTo(f, 5);
        f.e().typeKey(code);
        EXPECT_EQ(f.text(), "AB\rCD" + std::string(1, static_cast<char>(code)) + "\rEF\rGH")
            << "code " << code;
        f.e().typeKey(26);
        ASSERT_EQ(f.text(), text);
    }

    // Backspace, then "CD" copied, cut and pasted back at the end, and each undone.
    caretTo(f, 5);
    f.e().typeKey(8);
    EXPECT_EQ(f.text(), "AB\rC\rEF\rGH");
    f.e().typeKey(26);
    EXPECT_EQ(f.text(), text);
    caretTo(f, 5);
    f.shiftPress(testing::kLeft, 2);
    f.e().typeKey(3);
    EXPECT_EQ(f.text(), text);
    f.e().typeKey(24);
    EXPECT_EQ(f.text(), "AB\r\rEF\rGH");
    f.toTextEnd();
    f.e().typeKey(22);
    EXPECT_EQ(f.text(), "AB\r\rEF\rGHCD");
    f.e().typeKey(26);
    EXPECT_EQ(f.text(), "AB\r\rEF\rGH");
}

TEST(KeyCommands, CodeZeroIsIgnoredTypedOrMapped) {
    EditorFixture f("SHOP80", [](const testing::TempFolder& dir) {
        writeProfileString(dir / "Editor.ini", "Fonts", "233", "256");
    });
    f.type("AB");
    f.e().typeKey(kKeyLeft);
    f.e().typeKey(0);
    f.type("\xe9");
    EXPECT_EQ(f.text(), "AB");
    EXPECT_EQ(f.buffer().length, 2);
    EXPECT_EQ(f.buffer().caret, 1);
}

TEST(KeyCommands, PrintActsAsPageUpAndCharacter155AsPageDown) {
    EditorFixture f;
    f.type("A\rB\rC\rD");
    f.e().typeKey(170);
    EXPECT_LT(f.buffer().caret, f.buffer().length);
    f.e().typeKey(155);
    EXPECT_EQ(f.buffer().caret, f.buffer().length);
}

TEST(KeyCommands, TypingStopsAt1499Characters) {
    EditorFixture f;
    f.type(std::string(1499, 'W'));
    ASSERT_EQ(f.buffer().length, 1499);  // soft breaks included
    f.type("X");
    EXPECT_EQ(f.buffer().length, 1499);
    EXPECT_EQ(f.text().find('X'), std::string::npos);
}

TEST(KeyCommands, EnterOnARotatePageAddsASpace) {
    EditorFixture f;
    f.e().selectListValue(Control::ModeList, 4);  // Rotate s.
    f.type("A\r");
    EXPECT_EQ(f.text(), "A\r ");
    f.e().selectListValue(Control::ModeList, 2);  // Hold
    f.type("\r");
    EXPECT_EQ(f.text(), "A\r \r");
}

TEST(KeyCommands, TheFiveRowFontTypesCapitals) {
    EditorFixture f;
    f.e().selectListValue(Control::FontSizeList, 0);
    f.type("ab\xe9\x80");
    EXPECT_EQ(f.text(), "AB\xc9\x80");
}

TEST(KeyCommands, TheModeListFollowsTheCaret) {
    EditorFixture f;
    f.type("AB\r");
    f.e().selectListValue(Control::ModeList, 24);  // Wipe in, on the second line only
    f.type("CD");
    f.press(testing::kHome);
    f.press(testing::kUp);
    EXPECT_EQ(f.e().palette().modeValue, 0);
    f.press(testing::kDown);
    f.press(testing::kLeft);
    EXPECT_EQ(f.e().palette().modeValue, 24);

    // Next to an animation the mode list is unavailable.
    f.press(testing::kEnd);
    f.e().command(Control::Animation1);
    EXPECT_FALSE(f.e().controlEnabled(static_cast<int>(Control::ModeList)));
    f.press(testing::kUp);
    EXPECT_TRUE(f.e().controlEnabled(static_cast<int>(Control::ModeList)));
}

TEST(KeyCommands, TheViewFollowsTheCaret) {
    EditorFixture f;
    auto caretInView = [&f] {
        const EditSurface& s = f.e().surface();
        const int y = s.systemCaretY;
        return y >= 0 && y < s.height;
    };
    for (int line = 0; line < 20; ++line) f.type("AB\r");
    EXPECT_GT(f.e().surface().scrollPosition, 0);
    EXPECT_TRUE(caretInView());
    f.press(testing::kUp, 21);  // to each break, then to the start
    EXPECT_EQ(f.buffer().caret, 0);
    EXPECT_EQ(f.e().surface().scrollPosition, 0);
    EXPECT_TRUE(caretInView());
}

// A function key runs its command whether Shift is held or not; only F5 runs another with it.
TEST(KeyCommands, FunctionKeysAreAccelerators) {
    struct Case {
        int virtualKey;
        bool shift;
        std::optional<Control> command;
    };
    const Case cases[] = {
        {kVirtualF1, false, Control::Help},   {kVirtualF1, true, Control::Help},
        {kVirtualF5, false, Control::Play},   {kVirtualF5, true, Control::PlayAll},
        {kVirtualF6, false, Control::Runs},   {kVirtualF6, true, Control::Runs},
        {kVirtualOther, false, std::nullopt}, {kVirtualNumLock, true, std::nullopt},
        {'A', false, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(acceleratorCommand(c.virtualKey, c.shift), c.command)
            << "key " << c.virtualKey << (c.shift ? " with Shift" : "");
}

// The hidden keys look at the last three key-downs only, whatever came before them.
TEST(KeyCommands, HiddenKeysAreTheLastThreeKeyDowns) {
    using enum HiddenKey;
    struct Case {
        std::vector<int> keys;
        std::vector<HiddenKey> completed;  // what each key completes
    };
    const int ctrl = kVirtualCtrl, shift = kVirtualShift, numLock = kVirtualNumLock;
    const Case cases[] = {
        {{ctrl, numLock}, {None, MaintenanceDump}},
        {{ctrl, numLock, numLock, numLock}, {None, MaintenanceDump, MaintenanceDump, None}},
        {{shift, ctrl, numLock}, {None, None, MaintenanceDump}},
        {{ctrl, shift, numLock}, {None, None, Credits}},
        {{ctrl, shift, shift, numLock}, {None, None, None, None}},
        {{ctrl, 'A', numLock}, {None, None, None}},
        {{numLock, numLock}, {None, None}},
    };
    for (const Case& c : cases) {
        KeyState keys;
        std::vector<HiddenKey> completed;
        for (int key : c.keys) completed.push_back(hiddenKeyPressed(keys, key));
        EXPECT_EQ(completed, c.completed) << "case " << (&c - cases);
    }
}

}  // namespace
}  // namespace signcast
