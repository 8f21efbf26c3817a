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
        {1, "AB"},        // Ctrl+A is ignored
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
    EXPECT_EQ(f.b().caret, 2);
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
        EXPECT_EQ(f.b().caret, 2);
    }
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
    EXPECT_EQ(f.b().length, 2);
    EXPECT_EQ(f.b().caret, 1);
}

TEST(KeyCommands, PrintActsAsPageUpAndCharacter155AsPageDown) {
    EditorFixture f;
    f.type("A\rB\rC\rD");
    f.e().typeKey(170);
    EXPECT_LT(f.b().caret, f.b().length);
    f.e().typeKey(155);
    EXPECT_EQ(f.b().caret, f.b().length);
}

TEST(KeyCommands, TypingStopsAt1499Characters) {
    EditorFixture f;
    f.type(std::string(1499, 'W'));
    ASSERT_EQ(f.b().length, 1499);  // soft breaks included
    f.type("X");
    EXPECT_EQ(f.b().length, 1499);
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
    f.type("ab\xe9");
    EXPECT_EQ(f.text(), "AB\xc9");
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
    EXPECT_EQ(f.b().caret, 0);
    EXPECT_EQ(f.e().surface().scrollPosition, 0);
    EXPECT_TRUE(caretInView());
}

}  // namespace
}  // namespace signcast
