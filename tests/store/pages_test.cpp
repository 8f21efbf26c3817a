/*
 * Checks how a character position leads to its line and page, and how far a mode, speed or
 * alignment set there reaches. The tests fill a StoreFixture's buffer with lines that end in \r,
 * and those for attributes put a value in buffer.current before calling an apply function with a
 * position. The display named for the fixture decides how many lines make a page. Breaks count as
 * characters in the expected positions.
 */
#include "store/pages.h"

#include <gtest/gtest.h>

#include "support/store_fixture.h"

namespace signcast {
namespace {

using testing::StoreFixture;

// Gives one letter per character, 'a' plus its mode, so a whole buffer compares as one string:
// mode 2 reads 'c', 24 reads 'y'.
std::string modes(const MessageBuffer& buffer) {
    std::string s;
    for (int p = 0; p < buffer.length; ++p)
        s += static_cast<char>('a' + buffer.text.pageModes[static_cast<std::size_t>(p)]);
    return s;
}

TEST(Pages, OnOneLineSignsEveryLineIsAPage) {
    StoreFixture f("SHOP80");
    MessageBuffer& buffer = *f.buffer;
    f.setText("ab\rcd\ref\rgh");
    buffer.current.mode = 24;                            // Wipe in
    applyMode(f.settings, buffer, 10, ApplyFrom::User);  // on line 3
    EXPECT_EQ(modes(buffer), "aaaaaaaaayy");
    buffer.current.mode = 2;
    applyMode(f.settings, buffer, 1, ApplyFrom::User);
    EXPECT_EQ(modes(buffer), "cccaaaaaayy");  // line 0 with its closing break
}

TEST(Pages, PageSizeFollowsTheSign) {
    struct Case {
        const char* display;
        int position;  // in "0\r1\r2\r3\r4\r5\r6\r7\r8\r9"
        PageLines lines;
    };
    const Case cases[] = {
        {"HALL160", 0, {0, 3}}, {"HALL160", 5, {0, 3}},  {"HALL160", 6, {3, 6}},
        {"BOARD8", 14, {0, 8}}, {"BOARD8", 16, {8, 16}}, {"CAFE120", 9, {4, 6}},
    };
    for (const Case& c : cases) {
        StoreFixture f(c.display);
        f.setText("0\r1\r2\r3\r4\r5\r6\r7\r8\r9");
        PageLines lines = pageLines(f.settings, *f.buffer, c.position);
        EXPECT_EQ(lines.first, c.lines.first) << c.display << " " << c.position;
        EXPECT_EQ(lines.next, c.lines.next) << c.display << " " << c.position;
    }
}

TEST(Pages, RangeOfAPageRunsFromThePreviousBreakToItsLastBreak) {
    StoreFixture f("HALL160");
    f.setText("0\r1\r2\r3\r4");
    EXPECT_EQ(pageRange(f.settings, *f.buffer, 0).a, 0);
    EXPECT_EQ(pageRange(f.settings, *f.buffer, 0).b, 5);
    EXPECT_EQ(pageRange(f.settings, *f.buffer, 7).a, 5);
    EXPECT_EQ(pageRange(f.settings, *f.buffer, 7).b, 9);  // the end of the text
    f.setText("no breaks");
    EXPECT_EQ(pageRange(f.settings, *f.buffer, 3).b, 9);
}

TEST(Pages, PagesPastManyBreaksStayAddressable) {
    StoreFixture f("SHOP80");
    MessageBuffer& buffer = *f.buffer;
    std::string text;
    for (int i = 0; i < 400; ++i) text += "x\r";
    f.setText(text);
    buffer.current.mode = 12;
    applyMode(f.settings, buffer, 701, ApplyFrom::User);  // line 350
    EXPECT_EQ(buffer.text.pageModes[699], 0);
    EXPECT_EQ(buffer.text.pageModes[700], 12);
    EXPECT_EQ(buffer.text.pageModes[701], 12);
    EXPECT_EQ(buffer.text.pageModes[702], 0);
}

TEST(Pages, RotateTurnsSelectedHardBreaksIntoSpacesOnlyForTheUser) {
    StoreFixture f("HALL160");
    MessageBuffer& buffer = *f.buffer;
    f.setText("a\rb\rc");
    buffer.current.mode = kRotateS;
    // With an empty selection even the user's call leaves the breaks alone.
    buffer.selAnchor = buffer.selEnd = 2;
    applyMode(f.settings, buffer, 2, ApplyFrom::User);
    EXPECT_EQ(buffer.text.chars[1], kHardBreak);
    // A backward selection over all five characters. The File call goes first because the User
    // call rewrites the breaks.
    buffer.selAnchor = 5;
    buffer.selEnd = 0;
    applyMode(f.settings, buffer, 2, ApplyFrom::File);
    EXPECT_EQ(buffer.text.chars[1], kHardBreak);
    applyMode(f.settings, buffer, 2, ApplyFrom::User);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.text.chars.data())), "a b c");
}

TEST(Pages, SpeedAndJustificationApplyToTheirPageAndLine) {
    StoreFixture f("CAFE120");
    MessageBuffer& buffer = *f.buffer;
    f.setText("ab\rcd\ref");
    // Differs from the 3 that untouched text reads, so position 7 shows where the change ends.
    buffer.current.speed = 0;
    applySpeed(f.settings, buffer, 4);  // page 0 = lines 0 and 1
    EXPECT_EQ(speedAt(buffer, 0), 0);
    EXPECT_EQ(speedAt(buffer, 5), 0);
    EXPECT_EQ(speedAt(buffer, 7), 3);
    buffer.current.justify = 1;
    applyJustification(buffer, 4);  // line 1: after its starting break through its own break
    EXPECT_EQ(justificationAt(buffer, 2), 0);
    EXPECT_EQ(justificationAt(buffer, 3), 1);
    EXPECT_EQ(justificationAt(buffer, 5), 1);
    EXPECT_EQ(justificationAt(buffer, 6), 0);
}

TEST(Pages, SamplesAndLineSpacing) {
    StoreFixture f("CAFE120");
    Settings s = f.settings;
    s.timeFormat = 1;
    s.dateFormat = 0;
    EXPECT_EQ(makeSamples(s).time, "23:30");
    EXPECT_EQ(makeSamples(s).date, "Apr 14 2006");
    s.timeFormat = 2;
    s.dateFormat = 1;
    EXPECT_EQ(makeSamples(s).time, "10:30 PM");
    EXPECT_EQ(makeSamples(s).date, "10/30/05");

    MessageBuffer& buffer = *f.buffer;
    EXPECT_EQ(lineSpacing(s, buffer).lineBandHeight, 100);
    buffer.headerLines = 1;
    EXPECT_EQ(lineSpacing(s, buffer).linePitch, 60);
    // The header line count stays 1 here, so the mode alone moves the pitch from 60 to 44.
    buffer.headerMode = true;
    EXPECT_EQ(lineSpacing(s, buffer).linePitch, 44);
    StoreFixture board("BOARD8");
    EXPECT_EQ(lineSpacing(board.settings, *board.buffer).linePitch, 50);
    StoreFixture hall("HALL160");
    EXPECT_EQ(lineSpacing(hall.settings, *hall.buffer).pageBandHeight, 150);
}

}  // namespace
}  // namespace signcast
