#include "render/line_wrap.h"

#include <gtest/gtest.h>

#include <filesystem>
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

// Where Normal meets Double wide the fit test takes the width with the next character's aspect
// and the gap with the character's own. Slot 1 here: A 5, F 4, I 3 columns at Normal, twice that
// at Double wide; the limit is 497.
TEST(LineWrap, FitTestTakesTheGapOfTheCharactersOwnAspect) {
    struct Case {
        const char* what;
        std::string text;
        std::string aspects;  // one digit per character
        std::string wrapped;
    };
    const Case cases[] = {
        // 426 + 6 + 6 x 10 = 492: the Normal A stays on the first line.
        {"Normal before Double wide", "AFFFIIIIIIIIIIIIAAAAA", "000000000000000002222",
         "AFFFIIIIIIIIIIIIA\fAAAA"},
        // 456 + 12 + 6 x 5 = 498: the Double wide A goes to the next line.
        {"Double wide before Normal", "FFIIIIIIIIIIIIIIIIAA", "00000000000000000020",
         "FFIIIIIIIIIIIIIIII\fAA"},
        {"the same aspect throughout", "AFFFIIIIIIIIIIIIAAAAA", "000000000000000000000",
         "AFFFIIIIIIIIIIIIA\fAAAA"},
    };
    for (const Case& c : cases) {
        Harness h = fixedHarness();
        auto& slot = h.fonts->widths.widths[1];
        slot[glyphIndex('F')] = {4, 5, 8, 9, 5};
        slot[glyphIndex('I')] = {3, 4, 6, 7, 4};
        h.setText(c.text);
        for (std::size_t i = 0; i < c.aspects.size(); ++i)
            h.buffer->text.aspects[i] = static_cast<std::uint8_t>(c.aspects[i] - '0');
        h.wrap();
        EXPECT_EQ(h.text(), c.wrapped) << c.what;
    }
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

// Gives the characters of the text one aspect each, '0' to '4'.
void setAspects(Harness& h, std::string_view aspects) {
    for (std::size_t i = 0; i < aspects.size(); ++i)
        h.buffer->text.aspects[i] = static_cast<std::uint8_t>(aspects[i] - '0');
}

// A character takes its width in dot columns plus one column of gap, two at Double wide and Wide
// double wide: with widths 5, 6, 10, 11 and 6, ten characters take 60, 70, 120, 130 and 70
// columns. A line exactly as wide as the sign stays whole; one column less of sign, and the last
// character goes to the next line.
TEST(LineWrap, ALineThatFillsTheSignExactlyStaysWholeAndOneColumnMoreWraps) {
    struct Case {
        int protocol;
        std::string aspects;
        int columns;  // of the sign the text fills exactly
    };
    const Case cases[] = {
        {1, "0000000000", 60},
        {1, "1111111111", 70},
        {1, "2222222222", 120},
        {1, "3333333333", 130},
        {1, "4444444444", 70},
        // Four Normal, then two Double wide: 4 x 6 + 2 x 12.
        {1, "000022", 48},
        {1, "220000", 48},
        // Eight-line signs hold as many columns as they have, like the others.
        {2, "0000000000", 60},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("ABCDEFGHIJ").substr(0, c.aspects.size());
        const std::string wrapped = text.substr(0, text.size() - 1) + "\f" + text.back();
        for (int columns : {c.columns, c.columns - 1}) {
            Harness h({c.protocol, columns, 7, c.protocol == 2 ? 8 : 1});
            h.fixedWidths(5);
            h.setText(text);
            setAspects(h, c.aspects);
            h.wrap();
            EXPECT_EQ(h.text(), columns == c.columns ? text : wrapped)
                << "aspects " << c.aspects << " on " << columns << " columns";
        }
    }
}

// Where the aspect changes, whether a character still fits is judged with the width of the next
// character's aspect but its own gap: a Normal "D" before a Double wide "E" needs 6 + 6 x 10 units
// (11 columns), a Double wide "C" before a Normal "D" 12 + 6 x 5 (7 columns). One column of sign
// less, and the character moves to the next line.
TEST(LineWrap, TheFitTestWhereTheAspectChangesTakesTheCharactersOwnGap) {
    struct Case {
        std::string aspects;
        int columns;
        std::string fits;     // on a sign of these columns
        std::string tooWide;  // on one column less
    };
    const Case cases[] = {
        // 12 + 3 x 36 + 66 units = 186, at most 6 x 29 + 17 = 191 but not 185.
        {"00002", 29, "ABCD\fE", "ABC\fDE"},
    };
    for (const Case& c : cases) {
        for (int columns : {c.columns, c.columns - 1}) {
            Harness h({1, columns, 7, 1});
            h.fixedWidths(5);
            h.setText(std::string("ABCDE").substr(0, c.aspects.size()));
            setAspects(h, c.aspects);
            h.wrap();
            EXPECT_EQ(h.text(), columns == c.columns ? c.fits : c.tooWide)
                << "aspects " << c.aspects << " on " << columns << " columns";
        }
    }
}

// With the shipped fonts: "f" is four columns wide in the 7-row font, five with its gap, so
// sixteen of them fill the 80 columns of a shop-window sign and a seventeenth wraps.
TEST(LineWrap, SixteenNarrowLettersFillAnEightyColumnSign) {
    Harness h(kShop80);
    ASSERT_EQ(loadFonts(std::filesystem::path(SIGNCAST_RESOURCE_DIR) / "fonts", 1, 80, *h.fonts),
              0);
    ASSERT_EQ(h.fonts->widths.widths[1]['f' - 32][kNormal], 4);
    h.setText(std::string(16, 'f'));
    h.wrap();
    EXPECT_EQ(h.text(), std::string(16, 'f'));
    h.setText(std::string(17, 'f'));
    h.wrap();
    EXPECT_EQ(h.text(), std::string(16, 'f') + "\ff");
}

TEST(LineWrap, WrappingAgainChangesNothing) {
    {
        // C fits when judged with D's narrow glyph, D does not: once the break stands between
        // them, C is judged at its own width, 12 + 3 x 72 = 228 units, more than 6 x 31 + 17.
        Harness h({1, 31, 7, 1});
        h.fixedWidths(5);
        h.setText("ABCD");
        setAspects(h, "2220");
        h.wrap();
        EXPECT_EQ(h.text(), "AB\fCD");
    }
    {
        // The date's 5 fits judged with F's narrow glyph, and F does not: with the break after
        // the 5, the 5 is judged at its own width and does not fit either, so it goes along to
        // the next line, or the passes swing between a break before it and one after it.
        Harness h({1, 52, 7, 1});
        h.fixedWidths(5);
        h.setText("A\r10/30/05FGHIJ");
        setAspects(h, "00333333330");
        for (std::size_t i = 2; i < 10; ++i) h.buffer->text.objectMarks[i] = ObjectMark::Date;
        h.wrap();
        const std::string once = h.text();
        EXPECT_EQ(once, "A\r10/3\f0/0\f5FGHIJ");
        h.wrap();
        EXPECT_EQ(h.text(), once);
    }
    // A word wider than a line goes to the next line after its space, and is then broken
    // inside; the part left on that line fits after the space after all, so that break goes.
    Harness h({1, 160, 24, 3});
    ASSERT_EQ(loadFonts(std::filesystem::path(SIGNCAST_RESOURCE_DIR) / "fonts", 1, 160, *h.fonts),
              0);
    h.setText(
        "g{\r c\\B\\Bh0\x80"
        "0a1J\x80{}fB}1}II!",
        kSlot7Fancy, kWideDoubleWide);
    for (std::size_t i = 3; i < 14; ++i) {
        h.buffer->text.fontSlots[i] = kSlot7;
        h.buffer->text.aspects[i] = kWide;
    }
    h.wrap();
    const std::string once = h.text();
    EXPECT_EQ(once,
              "g{\r c\\B\\Bh0\x80"
              "0a1J\x80{}f\fB}1}II!");
    h.wrap();
    EXPECT_EQ(h.text(), once);
}

// A message's file, read back by a script, must wrap as the editor did.
TEST(LineWrap, OnlyAttributesTheFileKeepsAreMeasured) {
    // A soft break wears the attributes of the character after it, whatever a reader or an
    // edit left on it.
    for (const char* aspects : {"00022222", "00222222"}) {
        Harness h = fixedHarness();
        h.setText("A \fBBBBB");
        setAspects(h, aspects);
        h.wrap();
        EXPECT_EQ(h.text(), "A \fBBBBB") << aspects;
    }
    // The editor leaves the attributes in force past the text; a file keeps none there, so a
    // break before the last word must go or stay alike with any.
    for (const int aspect : {kNormal, kWideDoubleWide}) {
        Harness h = fixedHarness();
        h.setText("AAAA \fBBBBBB");
        setAspects(h, "000000111111");
        h.buffer->text.aspects[12] = h.buffer->text.aspects[13] = static_cast<std::uint8_t>(aspect);
        h.wrap();
        EXPECT_EQ(h.text(), "AAAA BBBBBB") << aspect;
    }
    // Nor is what starts another line measured with the word that ends this one: a line break,
    // or an animation, which never stands beside text.
    for (const char* follower : {"\rC", "\xFE"}) {
        Harness h = fixedHarness();
        h.setText(std::string("AAAA \fBBBBBB") + follower);
        setAspects(h, "00000011111133");
        if (follower[0] != '\r') {
            h.buffer->text.objectMarks[12] = ObjectMark::Animation;
            h.buffer->text.objectCodes[12] = '9';
        }
        h.wrap();
        EXPECT_EQ(h.text().substr(0, 11), "AAAA BBBBBB") << h.text();
    }
}

TEST(LineWrap, EightLineProtocolCentresInSixColumnSteps) {
    Harness h({2, 80, 7, 8}, 1);
    h.fixedWidths(5);
    // 3 characters: a = 12 + 3 x 36 = 120; F = 481 + 12 - 120 = 373; 373 / 72 = 5.
    h.setText("ABC");
    h.wrap();
    EXPECT_EQ(h.starts.at(0), 12 + 5 * 32);
    h.context.zoom = zoomFor(2);
    h.wrap();
    EXPECT_EQ(h.starts.at(0), 12 + 5 * 36);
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
    // A word too long for a line is broken inside it, and cut where the header's lines end.
    const std::string word(40, 'W');
    for (const Case& c :
         {Case{2, word.substr(0, 13)}, Case{3, word.substr(0, 13) + "\f" + word.substr(0, 13)}}) {
        Harness h = fixedHarness({1, 80, 16, c.numberOfLines});
        h.buffer->headerMode = true;
        h.setText(word);
        h.wrap();
        EXPECT_EQ(h.text(), c.kept) << c.numberOfLines;
    }
    // A date too wide for the line is one code to the sign, shown on the line it starts on: the
    // break the wrap puts inside it cuts nothing.
    Harness h = fixedHarness({1, 80, 16, 3});
    h.buffer->headerMode = true;
    h.setText("AB\r10/30/05", kSlot7, kWideDoubleWide);
    for (std::size_t i = 3; i < 11; ++i) h.buffer->text.objectMarks[i] = ObjectMark::Date;
    h.wrap();
    std::string kept = h.text();
    std::erase(kept, '\f');
    EXPECT_EQ(kept, "AB\r10/30/05");
}

TEST(LineWrap, PlaceholdersBecomeSampleCharacters) {
    Harness h = fixedHarness();
    h.setText("AtxxxTB");
    for (int i = 1; i <= 5; ++i)
        h.buffer->text.objectMarks[static_cast<std::size_t>(i)] = ObjectMark::Time;
    h.wrap();
    // The time sample is "23:30": its first and last characters, set apart by spaces.
    EXPECT_EQ(h.text(), "A 2xxx0 B");
    EXPECT_EQ(h.buffer->text.objectMarks[1], ObjectMark::None);
    EXPECT_EQ(h.buffer->text.objectMarks[2], ObjectMark::Time);
}

// Wraps `text` on a sign of `columns` columns, every "10/30/05" in it a date object.
std::string wrappedWithDates(int columns, const std::string& text) {
    Harness h = fixedHarness({1, columns, 7, 1});
    h.setText(text);
    for (auto at = text.find("10/30/05"); at != std::string::npos;
         at = text.find("10/30/05", at + 8))
        for (std::size_t j = at; j < at + 8; ++j) h.buffer->text.objectMarks[j] = ObjectMark::Date;
    h.wrap();
    return h.text();
}

TEST(LineWrap, ObjectMovesToTheNextLineWhole) {
    const struct {
        int columns;
        const char* text;
        const char* wrapped;
    } cases[] = {
        // Ten letters, then a date object glued to them that does not fit on the line.
        {80, "ABCDEFGHIJ10/30/05", "ABCDEFGHIJ\f10/30/05"},
        // Where one started on an earlier line is no place to break a later line that has no
        // space: the break would go again at once, and the wrap would swing between the two.
        {80, "XA10/30/05\rB10/30/05\rCDEFGHIJKLMNOP", "XA10/30/05\rB10/30/05\rCDEFGHIJKLMNO\fP"},
        // A word after an object and its space moves by itself.
        {160, "XYZA10/30/05 BCDE10/30/05 FGHIJ", "XYZA10/30/05 BCDE10/30/05 \fFGHIJ"},
    };
    for (const auto& c : cases) EXPECT_EQ(wrappedWithDates(c.columns, c.text), c.wrapped) << c.text;
}

TEST(LineWrap, APlaceholderMovesToTheNextLineWhole) {
    // Its value takes its place on the sign; a break inside it, left by an older wrap, goes.
    const struct {
        const char* text;
        const char* wrapped;
    } cases[] = {
        {"ABCDEFGH {= price}", "ABCDEFGH \f{= price}"},
        {"AB CDE{= price}", "AB \fCDE{= price}"},
        // Wider than a line with the word it ends: the word keeps the line, the placeholder moves.
        {"AB CDEFGH{= price}", "AB CDEFGH\f{= price}"},
        {"ABCDEFGHIJ{= price}", "ABCDEFGHIJ\f{= price}"},
        {"AB {= \fprice}", "AB {= price}"},
        {"{= a_very_long_name}", "{= a_very_long_name}"},
    };
    for (const auto& c : cases) {
        Harness h = fixedHarness();
        h.setText(c.text);
        h.wrap();
        EXPECT_EQ(h.text(), c.wrapped) << c.text;
    }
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
    h.buffer->text.objectMarks[5] = ObjectMark::BreakAfterAnimation;
    h.wrap();
    EXPECT_EQ(h.text(), "XX \fAAAAAAAAAAAAA\fAAAAA");
}

TEST(LineWrap, ACharacterWiderThanTheLineRunsOverIt) {
    // A break in front of it would start another line it does not fit either, without end.
    Harness h = fixedHarness();
    h.fixedWidths(100);
    h.setText("AB\rC");
    h.wrap();
    EXPECT_EQ(h.text(), "A\fB\rC");
}

TEST(LineWrap, ABreakInsideATimeOrDateIsPlacedAfresh) {
    // The sign takes the object as one code: a break inside it left by earlier edits goes where
    // a wrap of the bare text puts it. Two dates glued together are wider than the line.
    auto wrapped = [](std::string text) {
        Harness h = fixedHarness();
        h.setText(text);
        for (int i = 0; i < h.buffer->length; ++i)
            if (text[static_cast<std::size_t>(i)] != ' ')
                h.buffer->text.objectMarks[static_cast<std::size_t>(i)] = ObjectMark::Date;
        h.wrap();
        return h.text();
    };
    EXPECT_EQ(wrapped("10/\f30/0510/30/05"), wrapped("10/30/0510/30/05"));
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

// An animation with a code starts a line of its own: the words in front of it stay on their line,
// and a line too long after it is never broken back in front of it.
TEST(LineWrap, AnAnimationStartsALineOfItsOwn) {
    for (const char* after : {"DEFGHIJKLMNO", "DEFGHIJKLMNOPQ"}) {
        Harness h = fixedHarness();
        h.setText(std::string("AB C\xFE") + after);
        h.buffer->text.objectMarks[4] = ObjectMark::Animation;
        h.buffer->text.objectCodes[4] = '9';
        h.wrap();
        EXPECT_EQ(h.text().substr(0, 6), "AB C\r\xFE") << after;
        const std::string once = h.text();
        h.wrap();
        EXPECT_EQ(h.text(), once) << after;
    }
}

TEST(LineWrap, AnimationsKeepPagesOfTheirOwnOnTwoLineSigns) {
    Harness h = fixedHarness({1, 120, 16, 2});
    h.buffer->current.fontSlot = 1;
    // An animation on the second line of a page, and its page's empty second line missing.
    h.setText("AB\r\xFE\rCD");
    h.buffer->text.objectMarks[3] = ObjectMark::Animation;
    h.buffer->text.objectMarks[4] = ObjectMark::BreakAfterAnimation;
    h.wrap();
    EXPECT_EQ(h.text(), "AB\r\r\xFE\r\rCD");
    EXPECT_EQ(h.buffer->text.objectMarks[3], ObjectMark::BreakBeforeAnimation);
    EXPECT_EQ(h.buffer->text.objectMarks[6], ObjectMark::BreakAfterAnimation);

    // A time typed right after the animation: the page ends in front of it, never inside it.
    h.setText(
        "\xFE"
        "23:30");
    h.buffer->text.objectMarks[0] = ObjectMark::Animation;
    for (int i = 1; i <= 5; ++i)
        h.buffer->text.objectMarks[static_cast<std::size_t>(i)] = ObjectMark::Time;
    h.wrap();
    EXPECT_EQ(h.text().substr(h.text().size() - 5), "23:30");
    for (int i = h.buffer->length - 5; i < h.buffer->length; ++i)
        EXPECT_EQ(h.buffer->markAt(i), ObjectMark::Time) << i;

    // The marked breaks belong to the animations: between two they end the first one's page,
    // however the edits marked them, and with no animation to give a page to they go.
    h.setText("\xFE\r\r\xFE\r\rA\rB");
    const std::string marks = "453455.5.";
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (marks[i] != '.') h.buffer->text.objectMarks[i] = static_cast<ObjectMark>(marks[i]);
    h.wrap();
    EXPECT_EQ(h.text(), "\xFE\r\r\xFE\r\rAB");
    EXPECT_EQ(h.buffer->text.objectMarks[2], ObjectMark::BreakAfterAnimation);
}

}  // namespace
}  // namespace signcast
