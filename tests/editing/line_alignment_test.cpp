#include <gtest/gtest.h>

#include <functional>

#include "editor_fixture.h"
#include "store/message_files.h"

namespace signcast {
namespace {

using namespace testing;

constexpr int kCut = 24;
constexpr int kPaste = 22;
constexpr int kUndo = 26;

// Ten hard lines on the eight-line board, line 8 left-aligned, the caret moved by the keys as a
// person moves it.
struct AlignedLines : EditorFixture {
    AlignedLines() : EditorFixture("BOARD8") {
        for (int line = 0; line < 10; ++line) {
            if (line > 0) type("\r");
            type("LINE " + std::to_string(line));
        }
        lineEnd(8);
        e().command(Control::AlignLeft);
    }

    void textStart() {
        while (buffer().caret > 0) press(kUp);
    }
    // The caret at the end of line n (on its break), or at its start.
    void lineEnd(int n) {
        textStart();
        press(kDown, n + 1);
    }
    void lineStart(int n) {
        if (n == 0) return textStart();
        lineEnd(n - 1);
        press(kRight);
    }

    // One letter per line: what the screen reads (the value at the line's closing break) when
    // every position of the line agrees with it, '?' when they disagree.
    std::string alignment() const {
        std::string lines;
        int first = 0;
        for (int p = 0; p <= buffer().length; ++p) {
            const auto c = buffer().text.chars[static_cast<std::size_t>(p)];
            if (p < buffer().length && !isLineBreak(c)) continue;
            const int value = buffer().text.lineJustify[static_cast<std::size_t>(p)];
            bool even = true;
            for (int q = first; q <= p; ++q)
                even = even && buffer().text.lineJustify[static_cast<std::size_t>(q)] == value;
            lines += even ? static_cast<char>('0' + value) : '?';
            first = p + 1;
        }
        return lines;
    }
    // Saved and loaded again, as Next and Previous do it.
    void saveAndLoad() {
        e().command(Control::NextMessage);
        e().command(Control::PreviousMessage);
    }
};

TEST(LineAlignment, FollowsItsLineThroughEditsSaveAndLoad) {
    struct Case {
        const char* name;
        std::function<void(AlignedLines&)> edit;
        std::string expected;  // one letter per line after the edit, a save and a load
    };
    const Case cases[] = {
        {"nothing", [](AlignedLines&) {}, "0000000010"},
        {"a letter replaced at the end of line 0",
         [](AlignedLines& f) {
             f.lineEnd(0);
             f.e().typeKey(kBackspace);
             f.type("X");
         },
         "0000000010"},
        {"a line added before", [](AlignedLines& f) { f.lineEnd(0), f.type("\r"); }, "00000000010"},
        {"lines 0 and 1 joined", [](AlignedLines& f) { f.lineStart(1), f.e().typeKey(kBackspace); },
         "000000010"},
        {"typing inside the aligned line",
         [](AlignedLines& f) { f.lineEnd(8), f.press(kLeft, 2), f.type("ABC"); }, "0000000010"},
        {"typing at the start of the line after it",
         [](AlignedLines& f) { f.lineStart(9), f.type("ABC"); }, "0000000010"},
        {"typing at the start of the aligned line",
         [](AlignedLines& f) { f.lineStart(8), f.type("ABC"); }, "0000000010"},
        {"the aligned line split in two",
         [](AlignedLines& f) { f.lineEnd(8), f.press(kLeft, 2), f.type("\r"); }, "00000000110"},
        {"the aligned line joined to the one above",
         [](AlignedLines& f) { f.lineStart(8), f.e().typeKey(kBackspace); }, "000000000"},
        {"the line after joined to the aligned line",
         [](AlignedLines& f) { f.lineStart(9), f.e().typeKey(kBackspace); }, "000000001"},
        {"the break before it deleted forward",
         [](AlignedLines& f) { f.lineEnd(7), f.press(kDelete); }, "000000000"},
        {"a whole line cut above it",
         [](AlignedLines& f) {
             f.lineStart(3);
             f.shiftPress(kDown);
             f.shiftPress(kRight);
             f.e().typeKey(kCut);
         },
         "000000010"},
        {"the aligned line cut and pasted at the top",
         [](AlignedLines& f) {
             f.lineStart(8);
             f.shiftPress(kDown);
             f.shiftPress(kRight);
             f.e().typeKey(kCut);
             f.textStart();
             f.e().typeKey(kPaste);
         },
         "1000000000"},
        {"a line added before, then undone",
         [](AlignedLines& f) { f.lineEnd(0), f.type("\r"), f.e().typeKey(kUndo); }, "0000000010"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AlignedLines f;
        c.edit(f);
        EXPECT_EQ(f.alignment(), c.expected) << "before the save";
        f.saveAndLoad();
        EXPECT_EQ(f.alignment(), c.expected) << "after the load";
    }
}

TEST(LineAlignment, TheButtonsShowTheCaretsLine) {
    AlignedLines f;
    f.lineStart(9);  // the character before the caret is line 8's break
    EXPECT_FALSE(f.e().palette().justifyLeft);
    f.lineEnd(8);
    EXPECT_TRUE(f.e().palette().justifyLeft);
    f.lineStart(8);
    EXPECT_TRUE(f.e().palette().justifyLeft);
}

TEST(LineAlignment, AnEmptyMessageTakesTheAlignmentChosenBeforeTyping) {
    EditorFixture f("BOARD8");
    f.e().command(Control::AlignLeft);
    f.type("HI");
    EXPECT_EQ(f.buffer().text.lineJustify[0], 1);
    EXPECT_EQ(f.buffer().text.lineJustify[2], 1);
    EXPECT_TRUE(f.e().palette().justifyLeft);
}

}  // namespace
}  // namespace signcast
