/*
 * Runs palette, list and navigation commands on an editor and checks what each one leaves behind.
 * Commands go in by number or by Control value, and text is typed between them because many
 * settings only show once a character or page carries them. Results are read back from the text
 * buffer, the palette state, the flags a command returns, the msg and msh files in the fixture's
 * folder, or the bytes a capturing link received. The Header command is a toggle: one call enters
 * the header and the next returns to the message, so tests issue it in pairs.
 */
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
    EXPECT_EQ(f.buffer().currentMessage, 1);
    EXPECT_EQ(f.text(), "");
    // The file is there as soon as the message is created, before anything is typed into it.
    EXPECT_TRUE(std::filesystem::exists(f.dir / "msg1"));
    f.e().command(Control::FirstMessage);
    EXPECT_EQ(f.text(), "A");
    f.e().command(Control::LastMessage);
    EXPECT_EQ(f.buffer().currentMessage, 1);
    f.e().command(Control::PreviousMessage);
    // The first Previous goes from message 1 to 0. The second has nowhere to go and must leave the
    // number at 0.
    f.e().command(Control::PreviousMessage);
    EXPECT_EQ(f.buffer().currentMessage, 0);
}

TEST(PaletteCommands, AMessageThatCannotBeSavedIsNotLeft) {
    EditorFixture f("SHOP80", [](const testing::TempFolder& dir) {
        std::filesystem::create_directory(dir / "msg0");  // no file can take its place
    });
    f.type("A");
    f.e().command(Control::NextMessage);
    // The typed text exists only in the buffer when the save fails, so moving on would lose it.
    // The number, the text and a message box are checked together.
    EXPECT_EQ(f.buffer().currentMessage, 0);
    EXPECT_EQ(f.text(), "A");
    EXPECT_FALSE(f.ui.boxes.empty());
}

// Mode 24 is chosen while message 0 is shown. If it carried over, B would be stored with 24 while
// the list shows 0.
TEST(PaletteCommands, TypingInANewlyShownMessageTakesTheModeTheListShows) {
    EditorFixture f;
    f.e().selectListValue(Control::ModeList, 24);
    f.type("A");
    f.e().command(Control::NextMessage);
    EXPECT_EQ(f.e().palette().modeValue, 0);
    f.type("B");
    EXPECT_EQ(f.buffer().text.pageModes[0], 0);
}

TEST(PaletteCommands, NewMessageMovesTheLaterMessagesUp) {
    EditorFixture f("CAFE120");
    f.makeMessages({"M0", "M1", "M2", "M3", "M4", "M5"});
    f.showMessage(3);
    f.e().command(Control::Header);
    f.type("H3");
    f.e().command(Control::Header);
    ASSERT_EQ(f.e().palette().headerIcon, kIconHeaderPresent);

    // The new message takes number 3, so M3, M4 and M5 become 4, 5 and 6 and the last number goes
    // from 5 to 6. That is why message n holds M(n - 1) in the loop.
    f.e().command(Control::NewMessage);
    EXPECT_EQ(f.buffer().currentMessage, 3);
    EXPECT_EQ(f.text(), "");
    EXPECT_EQ(f.e().palette().headerIcon, kIconNoHeader);
    EXPECT_EQ(f.e().lastMessageNumber(), 6);
    for (int n = 4; n <= 6; ++n) {
        f.e().command(Control::NextMessage);
        EXPECT_EQ(f.text(), std::string("M").append(std::to_string(n - 1)));
    }
    // The header file has to move with its message. Left at msh3, H3 would appear above the new
    // empty message.
    EXPECT_TRUE(std::filesystem::exists(f.dir / "msh4"));
    EXPECT_FALSE(std::filesystem::exists(f.dir / "msh3"));
}

TEST(PaletteCommands, OnePopUpPaletteAtATime) {
    EditorFixture f;
    // The reference is bound once and read after later commands, so it must refer to the editor's
    // live state and not to a copy.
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
    EXPECT_EQ(f.buffer().current.aspect, kNormal);
    EXPECT_EQ(f.buffer().current.fontSlot, 1);
}

TEST(PaletteCommands, ListsApplyTheirValueOnEveryNotification) {
    EditorFixture f;
    f.type("A");
    EXPECT_FALSE(f.e().command(Control::SpeedList).focusToMainWindow);  // opened, nothing chosen
    EXPECT_TRUE(f.e().selectListValue(Control::SpeedList, 0).focusToMainWindow);
    EXPECT_EQ(f.buffer().text.pageSpeeds[0], 0);
    EXPECT_TRUE(f.e().command(Control::Help).openHelp);
}

// Every command whose steps end by giving the keyboard back to the main window says so; the
// others leave the keyboard where it is (the bars never take it).
TEST(PaletteCommands, CommandsThatReturnTheKeyboard) {
    // Numbers missing from the range, such as 1079 or 1085, are checked too: they must leave the
    // keyboard where it is.
    const std::set<int> returning{1071, 1072, 1073, 1074, 1075, 1076, 1077,
                                  1078, 1080, 1084, 1086, 1088, 1090};
    EditorFixture f("CAFE120");
    for (int number = 1000; number <= 1134; ++number) {
        // Typing before each command gives it text to act on, whatever the previous command did to
        // the message.
        f.type("AB");
        EXPECT_EQ(f.e().command(number).focusToMainWindow, returning.count(number) == 1) << number;
        // A command that ended in the header would make the later numbers run there, so the toggle
        // goes back to the message first.
        if (f.buffer().headerMode) f.e().command(Control::Header);
    }
    // The lists give it back when their value changed.
    EXPECT_TRUE(f.e().selectListValue(Control::ZoomList, 0).focusToMainWindow);
    // Zoom value 0 was set by the call before, so this one changes nothing and keeps the keyboard
    // where it is.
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
    // This display takes RGB colours instead of palette codes: 1026 is the first palette colour
    // button, 1094 the first RGB one, and 1123 lies just past the RGB buttons.
    EXPECT_FALSE(rgb.e().controlEnabled(1026));
    EXPECT_TRUE(rgb.e().controlEnabled(1094));
    EXPECT_FALSE(rgb.e().controlEnabled(1123));
}

TEST(PaletteCommands, RgbColourButtonsStoreTheirColour) {
    // Buttons 1094 to 1122 in order: #RRGGBB colours, then the effects 9 to 12.
    const std::uint32_t table[] = {
        0xFF0000, 0x400000, 0x00FF00, 0x004000, 0xFFFF00, 0x404000, 0xF04000, 0x40FF00,
        0x0000FF, 0x000040, 0x00FFFF, 0x00FF40, 0x0040FF, 0x004040, 0xFF0040, 0x8000FF,
        0x400040, 0x400080, 0xFF40FF, 0xFFFF40, 0xFFFFFF, 0x40FFFF, 0x40FF40, 0x404040,
        0xFF4040, 9,        10,       11,       12,
    };
    EditorFixture f("COLOR96");
    for (int i = 0; i < 29; ++i) {
        f.e().command(1094 + i);
        f.type("A");
        // Button 1100 is index 6, #F04000: the low byte 00 moves to the top, 40 stays in the
        // middle and F0 drops to the bottom, giving 0x0040F0. Index 25, button 1119, is the first
        // effect and stays 9.
        const std::uint32_t colour = table[i];
        // Stored with red in the low byte; the effects as they are.
        const std::uint32_t stored =
            i >= 25 ? colour : (colour & 0xFF) << 16 | (colour & 0xFF00) | colour >> 16;
        // The caret stands just after the typed letter, so caret - 1 finds it even if the wrap has
        // added breaks, where the loop index could miss it. The mask leaves the top byte out of
        // the comparison.
        EXPECT_EQ(
            f.buffer().text.rgbColours[static_cast<std::size_t>(f.buffer().caret - 1)] & 0xFFFFFF,
            stored)
            << "button " << 1094 + i;
    }
}

TEST(PaletteCommands, PaletteColourButtonsStoreTheirCode) {
    EditorFixture f("CAFE120");  // offers all twelve colours
    for (int code = 0; code < 12; ++code) {
        f.e().command(1026 + code);
        f.type("A");
        // Only the low seven bits are compared with the code; button 1028, for example, must give
        // 2.
        EXPECT_EQ(f.buffer().text.colours[static_cast<std::size_t>(f.buffer().caret - 1)] & 0x7F,
                  code)
            << "button " << 1026 + code;
    }
}

TEST(PaletteCommands, DimRedIsShownBrighterOnTheSurface) {
    EditorFixture f("COLOR96");
    f.e().command(1095);  // #400000
    f.type("WWW");
    int dim = 0;
    int bright = 0;
    for (std::uint32_t pixel : f.e().surfaceImage().pixels) {
        // Each comparison adds 0 or 1, so these are pixel counts. Surface pixels have red in the
        // high byte, unlike the colours stored in the buffer.
        dim += (pixel & 0xFFFFFF) == 0x400000;
        bright += (pixel & 0xFFFFFF) == 0xBB0000;
    }
    EXPECT_EQ(dim, 0);
    // Without this check a surface with no text drawn on it would pass the test too.
    EXPECT_GT(bright, 0);
}

TEST(PaletteCommands, SendAllGoesOutOnTheLinkAndShowsTheMessageAgain) {
    EditorFixture f;
    CapturingLink link;
    FixedClock clock({2006, 4, 14, 10, 30, 0, 5});
    f.e().transport().portNumber = 1;
    f.e().attachSignLink(link, clock);
    f.makeMessages({"ON", "OFF"});
    f.showMessage(1);
    // The switch acts on the message shown, number 1, so only ON may go out. Neither text contains
    // the other, so the two searches cannot be confused.
    f.e().command(Control::MessageOnOff);
    f.e().command(Control::SendAll);
    ASSERT_EQ(link.count(), 1);
    const std::string sent(link.captured().begin(), link.captured().end());
    EXPECT_NE(sent.find("ON"), std::string::npos);
    EXPECT_EQ(sent.find("OFF"), std::string::npos);
    // Sending must end on the message that was shown before, even though that one was left out.
    EXPECT_EQ(f.buffer().currentMessage, 1);
    EXPECT_EQ(f.text(), "OFF");
    EXPECT_FALSE(f.ui.boxes.empty());
}

// A header emptied by a cut, or by an undo back to an empty header, is saved as no header by
// every command that saves it: neither the old file nor the old text comes back.
TEST(PaletteCommands, AnEmptiedHeaderStaysGoneAfterPreviewAndSendAll) {
    constexpr char kCut = 24;
    constexpr char kUndo = 26;
    struct Case {
        const char* what;
        Control command;
        std::string emptying;  // typed after selecting the whole header
    };
    // The cut alone empties the header directly. In the longer sequence X is typed after the cut
    // and undone, so the header becomes empty again through the history.
    const Case cases[] = {
        {"Preview after a cut", Control::Preview, {kCut}},
        {"Preview after an undo", Control::Preview, {kCut, 'X', kUndo}},
        {"Send All after a cut", Control::SendAll, {kCut}},
        {"Send All after an undo", Control::SendAll, {kCut, 'X', kUndo}},
    };
    for (const Case& c : cases) {
        EditorFixture f("CAFE120");
        CapturingLink link;
        FixedClock clock({2006, 4, 14, 10, 30, 0, 5});
        f.e().transport().portNumber = 1;
        f.e().attachSignLink(link, clock);
        f.type("M");
        f.e().command(Control::Header);
        f.type("HD");
        f.e().command(Control::Header);
        // The file must exist before the header is emptied, or its absence at the end would prove
        // nothing.
        ASSERT_TRUE(std::filesystem::exists(f.dir / "msh0"));

        f.e().command(Control::Header);
        f.selectAll();
        f.type(c.emptying);
        ASSERT_EQ(f.text(), "") << c.what;
        f.e().command(c.command);
        // At least one transmission is enough here, since the same check serves both Preview and
        // Send All.
        ASSERT_GE(link.count(), 1) << c.what;
        const std::string sent(link.captured().begin(), link.captured().end());
        EXPECT_EQ(sent.find("HD"), std::string::npos) << c.what;
        // Header mode has not been left since the emptying, so the file must be gone without
        // another Header command.
        EXPECT_FALSE(std::filesystem::exists(f.dir / "msh0")) << c.what;
        EXPECT_TRUE(f.buffer().headerMode) << c.what;
        EXPECT_EQ(f.text(), "") << c.what;
    }
}

}  // namespace
}  // namespace signcast
