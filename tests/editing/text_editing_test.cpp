#include <gtest/gtest.h>

#include <functional>

#include "editor_fixture.h"

namespace signcast {
namespace {

using testing::EditorFixture;
using testing::kDelete;
using testing::kEnd;
using testing::kHome;
using testing::kLeft;
using testing::kRight;
using testing::kShift;

constexpr int kCopy = 3;
constexpr int kPaste = 22;
constexpr int kCut = 24;
constexpr int kRedo = 25;
constexpr int kUndo = 26;

TEST(TextEditing, TypingIntoATimeObjectDoesNothing) {
    EditorFixture f;
    f.type("A");
    f.e().command(Control::InsertTime);
    ASSERT_EQ(f.text(), "A23:30");
    EXPECT_EQ(f.marks(), ".11111");
    for (int back = 1; back <= 4; ++back) {
        f.press(kEnd);
        f.press(kLeft, back);
        f.type("x");
        EXPECT_EQ(f.text(), "A23:30") << "caret " << back << " from the end";
    }
    // In front of the object and after it, typing goes in.
    f.press(kEnd);
    f.press(kLeft, 5);
    f.type("x");
    f.press(kEnd);
    f.type("y");
    EXPECT_EQ(f.text(), "Ax23:30y");
}

TEST(TextEditing, DeleteOnAnyCharacterOfATimeObjectRemovesAllOfIt) {
    for (int back = 1; back <= 5; ++back) {
        EditorFixture f;
        f.type("A");
        f.e().command(Control::InsertTime);
        f.type("B");
        f.press(kEnd);
        f.press(kLeft, back + 1);
        f.press(kDelete);
        EXPECT_EQ(f.text(), "AB") << "Delete " << back
                                  << " characters before the end of the object";
        EXPECT_EQ(f.buffer().caret, 1);
    }
}

TEST(TextEditing, ATimeObjectInsertedBeforeADateObjectGetsASpace) {
    EditorFixture f;
    f.e().command(Control::InsertDate);
    f.press(kHome);
    f.e().command(Control::InsertTime);
    EXPECT_EQ(f.text(), "23:30 10/30/05");
    EXPECT_EQ(f.marks(), "11111.22222222");
    // Right after a time object, a second one is set apart too.
    f.press(kHome);
    f.press(kRight, 5);
    f.e().command(Control::InsertTime);
    EXPECT_EQ(f.text(), "23:30 23:30 10/30/05");
}

TEST(TextEditing, UndoTakesBackAWholeObject) {
    EditorFixture f;
    f.type("A");
    f.e().command(Control::InsertTime);
    f.type("\x1a");  // Ctrl+Z
    EXPECT_EQ(f.text(), "A");
}

TEST(TextEditing, Code255IsDeletedWithTheCharacterAfterIt) {
    EditorFixture f;
    f.type(
        "A\xff"
        "BC");
    f.press(kHome);
    f.press(kRight);
    f.press(kDelete);
    EXPECT_EQ(f.text(), "AC");
    ASSERT_EQ(f.ui.boxes.size(), 1u);
    EXPECT_EQ(f.ui.boxes[0].caption, "Maintenance");
}

TEST(TextEditing, BackspaceThatEmptiesAMessageDeletesItAndShowsTheNext) {
    EditorFixture f;
    f.makeMessages({"A", "B", "C"});
    f.showMessage(1);
    f.press(kEnd);
    f.type("\b");
    EXPECT_EQ(f.buffer().currentMessage, 1);
    EXPECT_EQ(f.text(), "C");
    EXPECT_EQ(f.e().lastMessageNumber(), 1);

    // The last message gives way to the one before it.
    f.press(kEnd);
    f.type("\b");
    EXPECT_EQ(f.buffer().currentMessage, 0);
    EXPECT_EQ(f.text(), "A");
    EXPECT_EQ(f.e().lastMessageNumber(), 0);
}

TEST(TextEditing, DeleteEmptiesAMessageAndASecondDeleteRemovesIt) {
    EditorFixture f;
    f.makeMessages({"A", "B"});
    f.press(kDelete);
    EXPECT_EQ(f.text(), "");
    EXPECT_EQ(f.e().lastMessageNumber(), 1);
    f.press(kDelete);
    EXPECT_EQ(f.text(), "B");
    EXPECT_EQ(f.e().lastMessageNumber(), 0);
}

// The message that takes a deleted one's place is laid out for its own header at once, as a
// navigation to it would lay it out: the same picture before and after going there.
TEST(TextEditing, TheMessageShownAfterADeleteIsSpacedForItsHeader) {
    struct Case {
        const char* what;
        bool deletedHasHeader;
        bool nextHasHeader;
        bool backspace;
    };
    const Case cases[] = {
        {"Backspace, the next message has a header", false, true, true},
        {"Delete, the next message has a header", false, true, false},
        {"Backspace, the deleted message had a header", true, false, true},
        {"Delete, the deleted message had a header", true, false, false},
    };
    for (const Case& c : cases) {
        EditorFixture f("CAFE120");
        auto addHeader = [&] {
            f.e().command(Control::Header);
            f.type("H");
            f.e().command(Control::Header);
        };
        if (c.deletedHasHeader) addHeader();
        f.e().command(Control::NextMessage);
        f.type("B\rC");
        if (c.nextHasHeader) addHeader();
        f.e().command(Control::FirstMessage);
        ASSERT_EQ(f.text(), "") << c.what;

        if (c.backspace)
            f.type("\b");
        else
            f.press(kDelete);
        ASSERT_EQ(f.text(), "B\rC") << c.what;
        EXPECT_EQ(f.buffer().headerLines, c.nextHasHeader ? 1 : 0) << c.what;
        const Image shown = f.e().surfaceImage();
        f.e().command(Control::LastMessage);
        ASSERT_EQ(f.buffer().currentMessage, 0) << c.what;
        const Image navigated = f.e().surfaceImage();
        EXPECT_EQ(shown.height, navigated.height) << c.what;
        EXPECT_TRUE(shown.pixels == navigated.pixels) << c.what;
    }
}

TEST(TextEditing, DeletingTheLastCharacterOfAHeaderRemovesItsFile) {
    EditorFixture f("CAFE120");
    f.type("M");
    f.e().command(Control::Header);
    f.type("H");
    f.e().command(Control::Header);
    ASSERT_TRUE(std::filesystem::exists(f.dir / "msh0"));
    EXPECT_EQ(f.e().palette().headerIcon, kIconHeaderPresent);

    f.e().command(Control::Header);
    ASSERT_EQ(f.text(), "H");
    f.press(kEnd);
    f.type("\b");
    EXPECT_FALSE(std::filesystem::exists(f.dir / "msh0"));
    EXPECT_EQ(f.e().palette().headerIcon, kIconNoHeader);
    EXPECT_TRUE(f.buffer().headerMode);
    EXPECT_EQ(f.e().lastMessageNumber(), 0);  // an emptied header never deletes the message
}

TEST(TextEditing, AHeaderEmptiedByACutLosesItsFileToo) {
    EditorFixture f("CAFE120");
    f.e().command(Control::Header);
    f.type("HD");
    f.e().command(Control::Header);
    ASSERT_TRUE(std::filesystem::exists(f.dir / "msh0"));
    f.e().command(Control::Header);
    f.selectAll();
    f.type(std::string(1, kCut));
    f.e().command(Control::Header);
    EXPECT_FALSE(std::filesystem::exists(f.dir / "msh0"));
    EXPECT_EQ(f.buffer().headerLines, 0);
}

TEST(TextEditing, TheClipboardHolds256Characters) {
    EditorFixture f;
    std::string text;
    for (int i = 0; i < 300; ++i) text += static_cast<char>('A' + i % 26);
    f.type(text);
    const std::string typed = f.positions();  // with the soft breaks of the wrap
    ASSERT_GT(typed.size(), 256u);
    f.selectAll();
    f.type(std::string(1, kCopy));
    ASSERT_EQ(f.buffer().clipboard.count, 256);
    EXPECT_EQ(std::string(f.buffer().clipboard.chars.begin(), f.buffer().clipboard.chars.end()),
              typed.substr(0, 256));

    f.type(std::string(1, kCut));
    const std::string kept = EditorFixture::withoutSoftBreaks(typed.substr(256));
    EXPECT_EQ(f.text(), kept);
    EXPECT_EQ(f.buffer().caret, 0);

    f.toTextEnd();
    f.type(std::string(1, kPaste));
    EXPECT_EQ(f.text(), kept + EditorFixture::withoutSoftBreaks(typed.substr(0, 256)));
}

TEST(TextEditing, PastedTextJoinsNoObject) {
    EditorFixture f;
    f.type("XY");
    f.e().command(Control::InsertTime);
    f.press(kHome);
    f.shiftPress(kRight, 2);
    f.type(std::string(1, kCopy));
    f.press(kRight);
    f.press(kLeft);  // in front of the object, nothing selected
    f.type(std::string(1, kPaste));
    ASSERT_EQ(f.text(), "XYXY23:30");
    EXPECT_EQ(f.marks(), "....11111");
    f.press(kDelete);
    EXPECT_EQ(f.text(), "XYXY");
}

TEST(TextEditing, UndoAndRedoStepThroughTheHistory) {
    EditorFixture f;
    auto redoWithShift = [&] {
        f.e().keyDown(kShift);
        f.e().typeKey(kUndo);
        f.e().keyUp(kShift);
    };
    f.type("ABC");
    f.selectAll();
    f.e().command(1028);  // green
    f.press(kEnd);
    f.e().typeKey(kUndo);  // the colour
    EXPECT_EQ(f.buffer().text.colours[0], 0);
    f.e().typeKey(kUndo);
    f.e().typeKey(kUndo);
    EXPECT_EQ(f.text(), "A");
    EXPECT_EQ(f.buffer().caret, 1);
    f.e().typeKey(kRedo);
    EXPECT_EQ(f.text(), "AB");
    EXPECT_EQ(f.buffer().caret, 2);
    redoWithShift();
    f.e().typeKey(kRedo);
    EXPECT_EQ(f.text(), "ABC");
    EXPECT_EQ(f.buffer().text.colours[2], 2);
    f.e().typeKey(kRedo);  // nothing ahead
    EXPECT_EQ(f.text(), "ABC");

    // A copy changes nothing and keeps the steps ahead; an edit drops them.
    f.e().typeKey(kUndo);
    f.e().typeKey(kUndo);
    f.selectAll();
    f.e().typeKey(kCopy);
    f.e().typeKey(kRedo);
    EXPECT_EQ(f.text(), "ABC");
    f.e().typeKey(kUndo);
    f.press(kEnd);
    f.type("X");
    f.e().typeKey(kRedo);
    EXPECT_EQ(f.text(), "ABX");
    f.e().typeKey(kUndo);
    EXPECT_EQ(f.text(), "AB");
}

TEST(TextEditing, UndoGoesBackAHundredEdits) {
    EditorFixture f;
    const std::string typed = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    for (int i = 0; i < 5; ++i) f.type(typed);  // 125 edits
    for (int i = 0; i < 150; ++i) f.e().typeKey(kUndo);
    EXPECT_EQ(f.text(), typed);
    for (int i = 0; i < 150; ++i) f.e().typeKey(kRedo);
    EXPECT_EQ(f.text().size(), 125u);
}

TEST(TextEditing, AnotherMessageOrTheHeaderStartsANewHistory) {
    EditorFixture f("CAFE120");
    f.makeMessages({"AB", "CD"});
    f.type("X");
    f.e().command(Control::NextMessage);
    f.e().command(Control::PreviousMessage);
    f.e().typeKey(kUndo);
    EXPECT_EQ(f.text(), "XAB");

    f.e().command(Control::Header);
    f.type("H");
    f.e().typeKey(kUndo);
    f.e().typeKey(kUndo);
    EXPECT_EQ(f.text(), "");
    f.type("HI");
    f.e().command(Control::Header);
    f.e().typeKey(kUndo);
    EXPECT_EQ(f.text(), "XAB");
}

// A full message's history, all its steps held, stays within 4 MB.
TEST(TextEditing, TheUndoHistoryOfAFullMessageFitsInFourMegabytes) {
    ::testing::Test::RecordProperty("undo_history_bytes",
                                    static_cast<int>(UndoHistory::kMemoryBytes));
    EXPECT_LT(UndoHistory::kMemoryBytes, 4u << 20);
    EditorFixture f;
    f.type(std::string(1499, 'W'));
    const std::size_t full = f.text().size();
    for (int i = 0; i < 100; ++i) f.e().typeKey(kUndo);
    EXPECT_EQ(f.text().size(), full - 100);
}

TEST(TextEditing, AnimationOnATwoLineSignTakesAPageOfItsOwn) {
    EditorFixture f("CAFE120");
    f.type("AB");
    f.press(kLeft);
    f.e().command(Control::Animation1);
    ASSERT_EQ(f.text(), "A\r\r\xfe\r\rB");
    EXPECT_EQ(f.marks(), ".33455.");
    EXPECT_EQ(f.buffer().text.objectCodes[3], '9');

    // Nothing but line breaks can be typed on the animation's page.
    ASSERT_EQ(f.buffer().caret, 6);
    for (int caret = 5; caret >= 4; --caret) {
        f.press(kLeft);
        f.type("x");
        EXPECT_EQ(f.text(), "A\r\r\xfe\r\rB") << "caret at " << caret;
    }

    // Delete on the placeholder removes the whole group.
    f.press(kLeft);
    f.press(kDelete);
    EXPECT_EQ(f.text(), "AB");
    EXPECT_EQ(f.marks(), "..");
}

// The breaks that give an animation its page are no lines of text: the sign gets none of them,
// so neither a Rotate page's space after each nor a Rotate mode over them changes them.
TEST(TextEditing, AnAnimationsPageIsTheSameOnARotatePage) {
    EditorFixture f("CAFE120");
    f.e().selectListValue(Control::ModeList, 4);  // Rotate s.
    f.type("AB");
    f.press(kLeft);
    f.e().command(Control::Animation1);
    EXPECT_EQ(f.text(), "A\r\r\xfe\r\rB");
    EXPECT_EQ(f.marks(), ".33455.");
    f.selectAll();
    f.e().selectListValue(Control::ModeList, 5);  // Rotate c.
    EXPECT_EQ(f.text(), "A\r\r\xfe\r\rB");
}

// An animation has a page of its own on a two-line sign when its own font is a small one, whatever
// font is in force: the layout follows the text, as the sign's does, and a script that writes the
// text back gets the same one.
TEST(TextEditing, AnAnimationsPageFollowsItsOwnFont) {
    EditorFixture f("CAFE120");
    f.type("AB");
    f.press(kLeft);
    f.e().selectListValue(Control::FontSizeList, kSlot16);
    f.e().command(Control::Animation1);
    const std::string withoutPage = f.text();
    EXPECT_EQ(f.marks().find_first_of("35"), std::string::npos) << f.marks();
    f.e().selectListValue(Control::FontSizeList, kSlot7);
    f.press(kRight, 2);
    f.type("x");
    EXPECT_EQ(f.text(), withoutPage + "x");

    // The animation's font changes: its page comes, and goes again with its marked breaks.
    f.selectAll();
    f.e().selectListValue(Control::FontSizeList, kSlot16);
    f.selectAll();
    f.e().selectListValue(Control::FontSizeList, kSlot7);
    EXPECT_EQ(f.text(), "A\r\r\xfe\rBx");  // the wrap ends the animation's line
    EXPECT_EQ(f.marks(), ".3345..");
    f.selectAll();
    f.e().selectListValue(Control::FontSizeList, kSlot16);
    EXPECT_EQ(f.text(), withoutPage + "x");
    EXPECT_EQ(f.marks().find_first_of("35"), std::string::npos) << f.marks();
}

TEST(TextEditing, DeleteOnTheSecondOfTwoAnimationsRemovesThatOne) {
    EditorFixture f;  // one line: animations have no page of their own
    f.e().command(Control::Animation1);
    f.e().command(Control::Animation3);
    ASSERT_EQ(f.text(), "\xfe\xfe");
    f.press(kLeft);
    f.press(kDelete);
    ASSERT_EQ(f.text(), "\xfe");
    EXPECT_EQ(f.buffer().text.objectCodes[0], '9');
}

// A message file keeps an animation's code only where a line starts. Whatever edit would leave an
// animation after other text on its line puts a line break in front of it instead (the wrap's,
// where the animation does not fit beside the text), and the code survives the save.
TEST(TextEditing, AnAnimationAlwaysStartsALine) {
    struct Case {
        const char* display;
        const char* what;
        std::function<void(EditorFixture&)> edit;
        const char* characters;  // the text without its line breaks
    };
    auto animation = [](EditorFixture& f) { f.e().command(Control::Animation1); };
    const Case cases[] = {
        {"HALL160", "inserted mid-line",
         [&](EditorFixture& f) {
             f.type("AB");
             f.press(kLeft);
             animation(f);
         },
         "A\xfe"
         "B"},
        {"HALL160", "inserted after text",
         [&](EditorFixture& f) {
             f.type("AB");
             animation(f);
         },
         "AB\xfe"},
        {"SHOP80", "text typed in front of it",
         [&](EditorFixture& f) {
             animation(f);
             f.press(kLeft);
             f.type("XY");
         },
         "XY\xfe"},
        {"HALL160", "its line joined to the one before",
         [&](EditorFixture& f) {
             f.type("A\r");
             animation(f);
             f.press(kLeft);
             f.e().typeKey(8);  // Backspace
         },
         "A\xfe"},
        {"BOARD8", "pasted mid-line",
         [&](EditorFixture& f) {
             f.type("AB");
             f.e().typeKey(13);
             animation(f);
             f.shiftPress(kLeft);
             f.e().typeKey(kCopy);
             while (f.buffer().caret > 1) f.press(kLeft);
             f.e().typeKey(kPaste);
         },
         "A\xfe"
         "B\xfe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.display) + ": " + c.what);
        EditorFixture f(c.display);
        c.edit(f);
        for (const char* when : {"edited", "saved and loaded again"}) {
            std::string characters;
            for (int p = 0; p < f.buffer().length; ++p) {
                const std::uint8_t ch = f.buffer().charAt(p);
                if (!isLineBreak(ch)) characters += static_cast<char>(ch);
                if (ch != kAnimationPlaceholder) continue;
                EXPECT_TRUE(p == 0 || isLineBreak(f.buffer().charAt(p - 1))) << when << " at " << p;
                EXPECT_EQ(f.buffer().text.objectCodes[static_cast<std::size_t>(p)], '9') << when;
            }
            EXPECT_EQ(characters, c.characters) << when;
            f.e().command(Control::FirstMessage);
        }
    }
}

TEST(TextEditing, ShiftExtendsTheSelectionAndAPlainMoveCollapsesIt) {
    EditorFixture f;
    f.type("ABCD");
    f.press(kHome);
    f.shiftPress(kRight, 2);
    EXPECT_EQ(f.buffer().selAnchor, 0);
    EXPECT_EQ(f.buffer().selEnd, 2);
    f.shiftPress(kEnd);
    EXPECT_EQ(f.buffer().selAnchor, 0);
    EXPECT_EQ(f.buffer().selEnd, 4);
    f.shiftPress(kLeft);
    EXPECT_EQ(f.buffer().selEnd, 3);
    f.press(kLeft);
    EXPECT_EQ(f.buffer().caret, 2);
    EXPECT_EQ(f.buffer().selAnchor, 2);
    EXPECT_EQ(f.buffer().selEnd, 2);
}

TEST(TextEditing, CaretMovesByLines) {
    EditorFixture f;
    f.type("AB\rCD\rEF");
    struct Step {
        int key;
        int caret;
    };
    const Step steps[] = {{kHome, 6}, {testing::kUp, 5},   {testing::kUp, 2},   {kEnd, 2},
                          {kHome, 0}, {testing::kDown, 2}, {testing::kDown, 5}, {kEnd, 5}};
    for (const Step& s : steps) {
        f.press(s.key);
        EXPECT_EQ(f.buffer().caret, s.caret) << "after key " << s.key;
    }
}

}  // namespace
}  // namespace signcast
