#include <gtest/gtest.h>

#include <set>

#include "editor_fixture.h"
#include "protocol/capturing_link.h"

namespace signcast {
namespace {

using testing::EditorFixture;

TEST(PaletteCommands, NextOnTheLastMessageCreatesAnEmptyOneAndLastGoesThere) {
    EditorFixture f;
    f.type("A");
    f.e().command(Control::NextMessage);
    EXPECT_EQ(f.b().currentMessage, 1);
    EXPECT_EQ(f.text(), "");
    EXPECT_TRUE(std::filesystem::exists(f.dir / "msg1"));
    f.e().command(Control::FirstMessage);
    EXPECT_EQ(f.text(), "A");
    f.e().command(Control::LastMessage);
    EXPECT_EQ(f.b().currentMessage, 1);
    f.e().command(Control::PreviousMessage);
    f.e().command(Control::PreviousMessage);
    EXPECT_EQ(f.b().currentMessage, 0);
}

TEST(PaletteCommands, AMessageThatCannotBeSavedIsNotLeft) {
    EditorFixture f("SHOP80", [](const testing::TempFolder& dir) {
        std::filesystem::create_directory(dir / "msg0");  // no file can take its place
    });
    f.type("A");
    f.e().command(Control::NextMessage);
    EXPECT_EQ(f.b().currentMessage, 0);
    EXPECT_EQ(f.text(), "A");
    EXPECT_FALSE(f.ui.boxes.empty());
}

TEST(PaletteCommands, TypingInANewlyShownMessageTakesTheModeTheListShows) {
    EditorFixture f;
    f.e().selectListValue(Control::ModeList, 24);
    f.type("A");
    f.e().command(Control::NextMessage);
    EXPECT_EQ(f.e().palette().modeValue, 0);
    f.type("B");
    EXPECT_EQ(f.b().text.pageModes[0], 0);
}

TEST(PaletteCommands, NewMessageMovesTheLaterMessagesUp) {
    EditorFixture f("CAFE120");
    f.makeMessages({"M0", "M1", "M2", "M3", "M4", "M5"});
    f.showMessage(3);
    f.e().command(Control::Header);
    f.type("H3");
    f.e().command(Control::Header);
    ASSERT_EQ(f.e().palette().headerIcon, kIconHeaderPresent);

    f.e().command(Control::NewMessage);
    EXPECT_EQ(f.b().currentMessage, 3);
    EXPECT_EQ(f.text(), "");
    EXPECT_EQ(f.e().palette().headerIcon, kIconNoHeader);
    EXPECT_EQ(f.e().lastMessageNumber(), 6);
    for (int n = 4; n <= 6; ++n) {
        f.e().command(Control::NextMessage);
        EXPECT_EQ(f.text(), "M" + std::to_string(n - 1));
    }
    EXPECT_TRUE(std::filesystem::exists(f.dir / "msh4"));
    EXPECT_FALSE(std::filesystem::exists(f.dir / "msh3"));
}

TEST(PaletteCommands, OnePopUpPaletteAtATime) {
    EditorFixture f;
    const PaletteState& p = f.e().palette();
    f.e().command(Control::OpenFontPalette);
    f.e().command(Control::OpenAnimationPalette);
    EXPECT_FALSE(p.fontPaletteShown);
    EXPECT_TRUE(p.animationPaletteShown);
    f.e().command(Control::OpenColourPalette);
    EXPECT_FALSE(p.animationPaletteShown);
    EXPECT_TRUE(p.colourPaletteShown);
    // The colour palette's thirteenth button runs the font command of the same number.
    f.e().command(Control::StandardNormal);
    EXPECT_EQ(f.b().current.aspect, kNormal);
    EXPECT_EQ(f.b().current.fontSlot, 1);
}

TEST(PaletteCommands, ListsApplyTheirValueOnEveryNotification) {
    EditorFixture f;
    f.type("A");
    EXPECT_FALSE(f.e().command(Control::SpeedList).focusToMainWindow);  // opened, nothing chosen
    EXPECT_TRUE(f.e().selectListValue(Control::SpeedList, 0).focusToMainWindow);
    EXPECT_EQ(f.b().text.pageSpeeds[0], 0);
    EXPECT_TRUE(f.e().command(Control::Help).openHelp);
}

// Every command whose steps end by giving the keyboard back to the main window says so; the
// others leave the keyboard where it is (the bars never take it).
TEST(PaletteCommands, CommandsThatReturnTheKeyboard) {
    const std::set<int> returning{1071, 1072, 1073, 1074, 1075, 1076, 1077, 1078, 1080, 1084, 1086, 1088, 1090};
    EditorFixture f("CAFE120");
    for (int number = 1000; number <= 1134; ++number) {
        f.type("AB");
        EXPECT_EQ(f.e().command(number).focusToMainWindow, returning.count(number) == 1) << number;
        if (f.b().headerMode) f.e().command(Control::Header);
    }
    // The lists give it back when their value changed.
    EXPECT_TRUE(f.e().selectListValue(Control::ZoomList, 0).focusToMainWindow);
    EXPECT_FALSE(f.e().selectListValue(Control::ZoomList, 0).focusToMainWindow);
    EXPECT_TRUE(f.e().selectListValue(Control::FontSizeList, 3).focusToMainWindow);
    EXPECT_TRUE(f.e().selectListValue(Control::ModeList, 6).focusToMainWindow);
    EXPECT_TRUE(f.e().selectListValue(Control::SpeedList, 4).focusToMainWindow);
}

TEST(PaletteCommands, ProfileLimitsDisableControls) {
    EditorFixture f;  // SHOP80: no shadow, no 15- or 16-row fonts
    EXPECT_FALSE(f.e().controlEnabled(1054));
    EXPECT_FALSE(f.e().controlEnabled(1047));
    EXPECT_TRUE(f.e().controlEnabled(1051));
    EXPECT_FALSE(f.e().controlEnabled(static_cast<int>(Control::AlignRight)));
    EXPECT_FALSE(f.e().controlEnabled(static_cast<int>(Control::Header)));  // one line

    EditorFixture rgb("COLOR96");
    EXPECT_FALSE(rgb.e().controlEnabled(1026));
    EXPECT_TRUE(rgb.e().controlEnabled(1094));
    EXPECT_FALSE(rgb.e().controlEnabled(1123));
}

TEST(PaletteCommands, RgbColourButtonsStoreTheirColour) {
    EditorFixture f("COLOR96");
    f.e().command(1102);  // #0000FF
    f.type("A");
    EXPECT_EQ(f.b().text.rgbColours[0] & 0xFFFFFF, 0xFF0000u);
}

TEST(PaletteCommands, SendAllGoesOutOnTheLinkAndShowsTheMessageAgain) {
    EditorFixture f;
    CapturingLink link;
    FixedClock clock({2006, 4, 14, 10, 30, 0, 5});
    f.e().transport().portNumber = 1;
    f.e().attachSignLink(link, clock);
    f.makeMessages({"ON", "OFF"});
    f.showMessage(1);
    f.e().command(Control::MessageOnOff);
    f.e().command(Control::SendAll);
    ASSERT_EQ(link.count(), 1);
    const std::string sent(link.captured().begin(), link.captured().end());
    EXPECT_NE(sent.find("ON"), std::string::npos);
    EXPECT_EQ(sent.find("OFF"), std::string::npos);
    EXPECT_EQ(f.b().currentMessage, 1);
    EXPECT_EQ(f.text(), "OFF");
    EXPECT_FALSE(f.ui.boxes.empty());
}

}  // namespace
}  // namespace signcast
