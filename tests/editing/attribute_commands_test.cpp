#include <gtest/gtest.h>

#include "editor_fixture.h"

namespace signcast {
namespace {

using testing::EditorFixture;
using testing::kBackspace;
using testing::kEnd;
using testing::kHome;
using testing::kLeft;
using testing::kRight;

std::uint8_t colourAt(const EditorFixture& f, int p) {
    return f.buffer().text.colours[static_cast<std::size_t>(p)];
}

TEST(AttributeCommands, AColourWithoutSelectionOnlyChangesWhatIsTypedNext) {
    EditorFixture f;
    f.type("A");
    f.e().command(Control::OpenColourPalette);
    EXPECT_TRUE(f.e().palette().colourPaletteShown);
    f.e().command(1028);  // green
    EXPECT_FALSE(f.e().palette().colourPaletteShown);
    f.type("B");
    EXPECT_EQ(colourAt(f, 0), 0);
    EXPECT_EQ(colourAt(f, 1), 2);
}

TEST(AttributeCommands, AColouredSelectionAfterAHardBreakColoursTheBreak) {
    EditorFixture f;
    f.type("A\rBC");
    f.press(kHome);
    f.shiftPress(kRight, 2);
    f.e().command(1028);  // green
    EXPECT_EQ(colourAt(f, 0), 0);
    EXPECT_EQ(colourAt(f, 1), 2);  // the break before the selection
    EXPECT_EQ(colourAt(f, 2), 2);
    EXPECT_EQ(colourAt(f, 3), 2);
}

TEST(AttributeCommands, ALineTheWrapStartedTakesTheColourOfItsFirstCharacter) {
    // The soft break wears the attributes of the character after it, as the wrap gives them,
    // so the saved file is the one a script writing the same text back gets.
    EditorFixture f;
    f.type("ABCDEFGHIJKLMNOP");
    ASSERT_EQ(f.buffer().text.chars[13], kSoftBreak);
    f.press(kEnd);
    f.shiftPress(kLeft, 3);
    f.e().command(1028);  // green
    EXPECT_EQ(colourAt(f, 13), 2);
    f.press(kEnd);
    f.press(kLeft, 2);
    f.e().command(Control::Flash);
    EXPECT_EQ(colourAt(f, 14), 2 | kFlashBit);
    EXPECT_EQ(colourAt(f, 13), 2 | kFlashBit);
}

TEST(AttributeCommands, FlashWithoutSelectionTakesTheCharacterBeforeTheCaret) {
    EditorFixture f;
    f.type("AB");
    f.press(kLeft);
    f.e().command(Control::Flash);
    EXPECT_EQ(colourAt(f, 0), kFlashBit);
    EXPECT_EQ(colourAt(f, 1), 0);
    EXPECT_EQ(f.e().palette().flashIcon, kIconFlashOn);
}

// The sign shows a time or date in the attributes of its first character: a command that takes
// part of one takes all of it.
TEST(AttributeCommands, PartOfATimeOrDateTakesTheWholeObject) {
    EditorFixture f;
    f.type("A");
    f.e().command(Control::InsertTime);
    f.type("B");
    auto objectColours = [&f] {
        std::vector<std::uint8_t> colours;
        for (int p = 0; p < f.buffer().length; ++p)
            if (f.buffer().markAt(p) == ObjectMark::Time) colours.push_back(colourAt(f, p));
        return colours;
    };
    ASSERT_EQ(objectColours().size(), 5u);
    f.press(kLeft);  // the caret right after the time
    f.e().command(Control::Flash);
    EXPECT_EQ(objectColours(), std::vector<std::uint8_t>(5, kFlashBit));
    EXPECT_EQ(colourAt(f, 0), 0);
    f.e().command(Control::Flash);
    f.shiftPress(kLeft, 2);  // the time's last two characters
    f.e().command(1028);     // green
    EXPECT_EQ(objectColours(), std::vector<std::uint8_t>(5, 2));
    EXPECT_EQ(colourAt(f, 0), 0);
}

TEST(AttributeCommands, TheSecondOfTwoTimesIsAWholeObjectToo) {
    EditorFixture f;
    f.e().command(Control::InsertTime);
    f.e().command(Control::InsertTime);
    f.press(kLeft, 5);
    f.e().typeKey(kBackspace);  // the space between them
    ASSERT_EQ(f.text(), "23:3023:30");
    f.press(kRight, 5);
    f.e().command(Control::Flash);  // the caret right after the second
    for (int p = 0; p < 10; ++p) EXPECT_EQ(colourAt(f, p), p < 5 ? 0 : kFlashBit) << p;
    // Nor can it be typed into.
    f.press(kLeft, 2);
    f.type("x");
    EXPECT_EQ(f.text(), "23:3023:30");
}

// A time typed over a selection in front of another is a whole object of its own, kept apart from
// the other by a space as one typed there without a selection.
TEST(AttributeCommands, ATimeTypedOverASelectionInFrontOfAnotherIsWhole) {
    EditorFixture f;
    f.type("AB");
    f.e().command(Control::InsertTime);
    ASSERT_EQ(f.text(), "AB23:30");
    f.press(testing::kHome);
    f.press(kRight, 2);
    f.shiftPress(kLeft);  // the B, the caret in front of it
    f.e().command(Control::InsertTime);
    EXPECT_EQ(f.text(), "A23:30 23:30");
    EXPECT_EQ(f.marks(), ".11111.11111");
}

TEST(AttributeCommands, TheFiveRowSizeTurnsTheSelectionIntoCapitalsOnce) {
    EditorFixture f;
    f.type("abc\xe9\xfc\xfd\x80");
    f.selectAll();
    f.e().selectListValue(Control::FontSizeList, 0);
    // Only small letters have a capital: codes 252 and 253 stay, and the euro sign.
    const std::string capitals = "ABC\xc9\xfc\xfd\x80";
    EXPECT_EQ(f.text(), capitals);
    EXPECT_EQ(f.buffer().text.fontSlots[0], 0);
    EXPECT_EQ(f.e().palette().fontSizeValue, 0);
    EXPECT_FALSE(f.e().fontPaletteTwoRows());
    // The size's buttons over the capitals change none of them again.
    for (int again = 0; again < 2; ++again) {
        f.selectAll();
        f.e().command(Control::OneRowNormal);
        EXPECT_EQ(f.text(), capitals);
    }
}

TEST(AttributeCommands, AMessageWithAHeaderKeepsToTheSevenRowSize) {
    EditorFixture f("CAFE120");
    f.type("M");
    f.e().command(Control::Header);
    EXPECT_TRUE(f.buffer().headerMode);
    EXPECT_FALSE(f.e().controlEnabled(static_cast<int>(Control::MessageOnOff)));
    f.type("H");
    f.e().selectListValue(Control::FontSizeList, 3);  // 16 rows, too high for a header
    EXPECT_EQ(f.e().palette().fontSizeValue, 1);
    f.e().command(Control::Header);
    EXPECT_EQ(f.buffer().headerLines, 1);
    EXPECT_TRUE(f.e().controlEnabled(static_cast<int>(Control::MessageOnOff)));

    f.e().selectListValue(Control::FontSizeList, 3);
    EXPECT_EQ(f.e().palette().fontSizeValue, 1);
    f.type("N");
    EXPECT_EQ(f.buffer().text.fontSlots[1], 1);
}

TEST(AttributeCommands, LeavingAHeaderGivesTheMessageTheFontItHad) {
    EditorFixture f("CAFE120");
    f.e().command(Control::OpenFontPalette);
    f.e().command(1044);  // fancy row, Wide
    f.type("m");
    f.e().command(Control::Header);
    EXPECT_EQ(f.buffer().current.fontSlot, 1);
    f.type("H");
    f.e().command(Control::Header);
    EXPECT_EQ(f.text(), "m");
    EXPECT_EQ(f.buffer().text.fontSlots[0], 5);
    EXPECT_EQ(f.buffer().text.aspects[0], kWide);
    EXPECT_EQ(f.buffer().current.fontSlot, 5);
}

TEST(AttributeCommands, ModeSpeedAndJustificationApplyToThePagesOfTheSelection) {
    EditorFixture f;  // one-line sign: every line is a page
    f.type("AB\rCD\rEF");
    f.press(kHome);
    f.press(testing::kUp, 2);  // on the break that ends line 0
    f.shiftPress(testing::kDown);
    f.e().selectListValue(Control::ModeList, 24);
    f.e().selectListValue(Control::SpeedList, 5);
    f.e().command(Control::AlignLeft);
    const PositionArrays& t = f.buffer().text;
    EXPECT_EQ(t.pageModes[0], 0);   // line 0 keeps its mode: the selection starts on its break
    EXPECT_EQ(t.pageModes[3], 24);  // line 1
    EXPECT_EQ(t.pageModes[6], 0);   // line 2
    EXPECT_EQ(t.pageSpeeds[3], 5);
    EXPECT_EQ(t.pageSpeeds[6], 3);
    EXPECT_EQ(t.lineJustify[3], 1);
    EXPECT_TRUE(f.e().palette().justifyLeft);
}

TEST(AttributeCommands, ARotateModeTurnsSelectedHardBreaksIntoSpaces) {
    EditorFixture f("CAFE120");
    f.type("AB\rCD\rEF");
    f.selectAll();
    f.e().selectListValue(Control::ModeList, 4);
    EXPECT_EQ(f.text(), "AB CD EF");
    f.type("\x1a");  // the mode change is one undo step
    EXPECT_EQ(f.text(), "AB\rCD\rEF");
}

TEST(AttributeCommands, MessageOnOffIsSavedWithTheMessage) {
    EditorFixture f;
    f.type("A");
    f.e().command(Control::MessageOnOff);
    EXPECT_EQ(f.e().palette().onOffIcon, kIconMessageOff);
    f.e().command(Control::NextMessage);
    EXPECT_EQ(f.e().palette().onOffIcon, kIconMessageOn);
    f.e().command(Control::FirstMessage);
    EXPECT_TRUE(f.buffer().messageIsOff());
    EXPECT_EQ(f.e().palette().onOffIcon, kIconMessageOff);
}

TEST(AttributeCommands, ZoomChangesTheSurface) {
    EditorFixture f;
    const int wide = f.e().surface().width;
    f.e().selectListValue(Control::ZoomList, 0);
    EXPECT_LT(f.e().surface().width, wide);
    EXPECT_EQ(f.e().settings().zoom, 0);
}

// Message 0 of a workspace holds `length` characters in short lines, so the wrap adds nothing.
void writeLongMessage(const testing::TempFolder& dir, int length) {
    testing::RecordingUi ui;
    Reports reports(ui);
    Settings settings;
    ASSERT_EQ(readSettings(dir.path(), settings, reports), ReadStatus::Ok);
    auto buffer = std::make_unique<MessageBuffer>(settings.colourModel());
    clearBuffer(*buffer, ClearKind::FullReset);
    for (int p = 0; p < length; ++p)
        buffer->text.chars[static_cast<std::size_t>(p)] =
            static_cast<std::uint8_t>(p % 7 == 6 ? '\r' : 'A' + p % 7);
    buffer->length = length;
    MessageFiles(dir.path(), settings, reports).saveMessage(*buffer, 0);
}

// An object goes in when every position it adds fits below the 1,499-character limit, and is
// refused whole one character later: time and date their samples, an animation its placeholder
// alone (and on the two-line layout the breaks that give it a page of its own).
TEST(AttributeCommands, ObjectsAreRefusedOnlyWhenTheyDoNotFit) {
    struct Case {
        const char* display;
        Control command;
        int positions;       // what the object adds at the start of the text
        std::uint8_t first;  // its first character
    };
    const Case cases[] = {
        {"SHOP80", Control::InsertTime, 5, '2'},  {"SHOP80", Control::InsertDate, 8, '1'},
        {"SHOP80", Control::Animation1, 1, 254},  {"BOARD8", Control::InsertTime, 5, '2'},
        {"BOARD8", Control::InsertDate, 8, '1'},  {"BOARD8", Control::Animation1, 1, 254},
        {"CAFE120", Control::Animation1, 3, 254},
    };
    for (const Case& c : cases) {
        const int fitting = kMaxTypedLength - c.positions;
        for (const int length : {fitting, fitting + 1}) {
            const bool fits = length + c.positions <= kMaxTypedLength;
            EditorFixture f(c.display,
                            [&](const testing::TempFolder& dir) { writeLongMessage(dir, length); });
            ASSERT_EQ(f.buffer().length, length) << c.display;
            f.e().command(c.command);
            const std::string what = std::string(c.display) + " control " +
                                     std::to_string(static_cast<int>(c.command)) + " at " +
                                     std::to_string(length);
            EXPECT_EQ(f.buffer().length, fits ? kMaxTypedLength : length) << what;
            EXPECT_EQ(f.buffer().text.chars[0], fits ? c.first : 'A') << what;
        }
    }
}

}  // namespace
}  // namespace signcast
