#include "render/line_wrap.h"

#include <gtest/gtest.h>

#include <string>

#include "render_harness.h"

namespace signcast {
namespace {

using testing::Harness;
using testing::SignShape;

constexpr SignShape kShop80{1, 80, 7, 1};

// Every glyph five columns wide at Normal (6 at Wide), like a plain 7-row font.
Harness fixedHarness(SignShape shape = kShop80) {
    Harness h(shape);
    h.fixedWidths(5);
    return h;
}

TEST(LineWrap, ThirteenCharactersFitOnAnEightyColumnLine) {
    Harness h = fixedHarness();
    h.setText("ABCDEFGHIJKLM");
    h.wrap();
    EXPECT_EQ(h.text(), "ABCDEFGHIJKLM");
    // Centred: 12 + (481 + 12 - (12 + 13 x 36)) / 2.
    EXPECT_EQ(h.starts.at(0), 12 + (493 - 480) / 2);

    h.setText("ABCDEFGHIJKLMN");
    h.wrap();
    EXPECT_EQ(h.text(), "ABCDEFGHIJKLM\fN");
    // A line broken inside a word is left-justified even when the page is centred.
    EXPECT_EQ(h.starts.at(0), kLeftLineStart);
    EXPECT_EQ(h.buffer->length, 15);
}

TEST(LineWrap, BreaksAfterTheLastSpace) {
    Harness h = fixedHarness();
    h.setText("ABCDE FGHIJ KLMNO");
    h.buffer->caret = 17;
    h.wrap();
    EXPECT_EQ(h.text(), "ABCDE FGHIJ \fKLMNO");
    EXPECT_EQ(h.buffer->caret, 18);
    // The first line, 12 + 12 x 36, is centred in the 493 units.
    EXPECT_EQ(h.starts.at(0), 12 + (493 - 444) / 2);
}

TEST(LineWrap, SoftBreakGoesWhenTheNextWordFits) {
    Harness h = fixedHarness();
    h.setText("ABCDE FGHIJ KLMNO");
    h.wrap();
    ASSERT_EQ(h.text(), "ABCDE FGHIJ \fKLMNO");
    // Deleting the middle word makes room again.
    deletePositions(*h.buffer, 6, 6);
    h.wrap();
    EXPECT_EQ(h.text(), "ABCDE KLMNO");
}

TEST(LineWrap, SoftBreakAtTheStartAlwaysGoes) {
    Harness h = fixedHarness();
    h.setText("\fABC");
    h.buffer->caret = 4;
    h.buffer->selAnchor = 2;
    h.buffer->selEnd = 3;
    h.wrap();
    EXPECT_EQ(h.text(), "ABC");
    EXPECT_EQ(h.buffer->caret, 3);
    EXPECT_EQ(h.buffer->selAnchor, 1);
    EXPECT_EQ(h.buffer->selEnd, 2);
}

TEST(LineWrap, LineStartsFollowJustification) {
    Harness h = fixedHarness();
    h.setText("AB\rCD");
    h.buffer->text.lineJustify[2] = 1;  // the first line is left-justified
    h.wrap();
    EXPECT_EQ(h.starts.at(0), kLeftLineStart);
    // The second line started at 12 + its break (gap 1 + 6 x 0): 12 + 1 + 2 x 36 = 85.
    EXPECT_EQ(h.starts.at(1), 12 + (493 - 85) / 2);
}

TEST(LineWrap, EightLineProtocolCentresInSixColumnSteps) {
    Harness h({2, 80, 7, 8}, 1);
    h.fixedWidths(5);
    // 3 characters: a = 12 + 3 x 36 = 120; F = 108 + 481 + 12 - 120 = 481; 481 / 72 = 6.
    h.setText("ABC");
    h.wrap();
    EXPECT_EQ(h.starts.at(0), 12 + 6 * 32);
    h.context.zoom = zoomFor(2);
    h.wrap();
    EXPECT_EQ(h.starts.at(0), 12 + 6 * 36);
}

TEST(LineWrap, HeaderKeepsTheLinesTheSignGivesIt) {
    struct Case {
        int numberOfLines;
        std::string kept;
    };
    for (const Case& c : {Case{2, "AB"}, Case{3, "AB\rCD"}}) {
        Harness h = fixedHarness({1, 80, 16, c.numberOfLines});
        h.buffer->headerMode = true;
        h.setText("AB\rCD\rEF");
        h.buffer->caret = 8;
        h.wrap();
        EXPECT_EQ(h.text(), c.kept) << c.numberOfLines;
        EXPECT_EQ(h.buffer->caret, static_cast<int>(c.kept.size()));
    }
}

TEST(LineWrap, PlaceholdersBecomeSampleCharacters) {
    Harness h = fixedHarness();
    h.setText("AtxxxTB");
    for (int i = 1; i <= 5; ++i) h.buffer->text.objectMarks[static_cast<std::size_t>(i)] = '1';
    h.wrap();
    // The time sample is "23:30": its first and last characters, set apart by spaces.
    EXPECT_EQ(h.text(), "A 2xxx0 B");
    EXPECT_EQ(h.buffer->text.objectMarks[1], 0);
    EXPECT_EQ(h.buffer->text.objectMarks[2], '1');
}

TEST(LineWrap, ObjectMovesToTheNextLineWhole) {
    Harness h = fixedHarness();
    // Ten letters, then a date object glued to them that does not fit on the line.
    h.setText("ABCDEFGHIJ10/30/05");
    for (int i = 10; i < 18; ++i) h.buffer->text.objectMarks[static_cast<std::size_t>(i)] = '2';
    h.wrap();
    EXPECT_EQ(h.text(), "ABCDEFGHIJ\f10/30/05");
}

TEST(LineWrap, ControlCodesAreReportedAndMeasuredEmpty) {
    Harness h = fixedHarness();
    h.setText(
        "A\x07"
        "B");
    h.wrap();
    ASSERT_EQ(h.ui.boxes.size(), 1u);
    EXPECT_EQ(h.ui.boxes[0].text, "Internal message : -25");
    EXPECT_EQ(h.text(),
              "A\x07"
              "B");

    // A text full of them gives one box a pass, not one a character.
    h.ui.boxes.clear();
    h.setText(std::string(200, '\x01') + "C" + std::string(200, '\x1b'));
    h.wrap();
    EXPECT_EQ(h.ui.boxes.size(), 1u);
}

TEST(LineWrap, DamagedObjectMarkInAWordEnds) {
    Harness h = fixedHarness();
    // A mark that belongs to line breaks, on a letter: the word after the soft break seems to
    // end there and fit, so the break would go and come back without end.
    h.setText("XX AAAAAAAAAAAAAAAAAA");
    h.buffer->text.objectMarks[5] = '5';
    h.wrap();
    EXPECT_EQ(h.text(), "XX \fAAAAAAAAAAAAA\fAAAAA");
}

TEST(LineWrap, ManyLinesAndAFullBufferStayInBounds) {
    Harness h = fixedHarness();
    h.setText(std::string(600, '\r'));
    h.wrap();
    EXPECT_EQ(h.buffer->length, 600);
    EXPECT_EQ(h.starts.at(700), kLeftLineStart);

    // No room for a soft break: the line runs over and nothing is lost.
    h.setText(std::string(kMaxTypedLength, 'A'));
    h.wrap();
    EXPECT_EQ(h.buffer->length, kMaxTypedLength);
}

TEST(LineWrap, AnimationsKeepPagesOfTheirOwnOnTwoLineSigns) {
    Harness h = fixedHarness({1, 120, 16, 2});
    h.buffer->current.fontSlot = 1;
    // An animation on the second line of a page, and its page's empty second line missing.
    h.setText("AB\r\xFE\rCD");
    h.buffer->text.objectMarks[3] = '4';
    h.buffer->text.objectMarks[4] = '5';
    h.wrap();
    EXPECT_EQ(h.text(), "AB\r\r\xFE\r\rCD");
    EXPECT_EQ(h.buffer->text.objectMarks[3], '3');
    EXPECT_EQ(h.buffer->text.objectMarks[6], '5');
}

}  // namespace
}  // namespace signcast
