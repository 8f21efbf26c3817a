/*
 * Edits a message buffer in memory and reads its position arrays back. The tests put text in with
 * setText, then clear, insert or delete, and check that colours and alignment moved with their
 * characters and that the terminating zero still sits at the length. Two groups of readers are
 * told apart: one stops at the length, the other shows whatever the arrays store. The COLOR96
 * fixture repeats the edits on a buffer that keeps RGB colours in an array of their own.
 */
#include "store/message_buffer.h"

#include <gtest/gtest.h>

#include "support/store_fixture.h"

namespace signcast {
namespace {

using testing::StoreFixture;

TEST(MessageBuffer, ClearLeavesAnEmptyMessageThatIsOn) {
    StoreFixture f;
    MessageBuffer& buffer = *f.buffer;
    f.setText("stale");
    buffer.lineTables.messageOff() = kMessageOff;
    // Colour 3 and slot 5 differ from the reset values 0 and 1, so the checks can tell
    // KeepAttributes, which spreads these values over the arrays, from FullReset, which drops
    // them.
    buffer.current = {.colour = 3, .fontSlot = 5, .fontSize = 1, .aspect = 2};
    clearBuffer(buffer, ClearKind::KeepAttributes);
    EXPECT_EQ(buffer.length, 0);
    EXPECT_EQ(buffer.text.chars[0], 0);
    EXPECT_FALSE(buffer.messageIsOff());
    for (int p : {0, 750, 1499}) {
        auto i = static_cast<std::size_t>(p);
        // This 3 is the speed of a cleared message; it has nothing to do with the current colour,
        // which is 3 as well.
        EXPECT_EQ(buffer.text.pageSpeeds[i], 3);
        EXPECT_EQ(buffer.text.pageModes[i], 0);
        EXPECT_EQ(buffer.text.colours[i], 3);
        EXPECT_EQ(buffer.text.fontSlots[i], 5);
        EXPECT_EQ(buffer.text.aspects[i], 2);
    }
    EXPECT_EQ(buffer.lineTables.speeds[254], 3);
    clearBuffer(buffer, ClearKind::FullReset);
    EXPECT_EQ(buffer.current.colour, 0);
    EXPECT_EQ(buffer.current.fontSlot, 1);
    EXPECT_EQ(buffer.text.fontSlots[10], 1);
}

// Every position of a line carries its alignment, so it moves with the line. "ab" is left-aligned,
// "cd" centred.
TEST(MessageBuffer, ALinesAlignmentMovesWithItAndJoinsTheLineAbove) {
    StoreFixture f;
    MessageBuffer& buffer = *f.buffer;
    auto alignment = [&buffer] {
        std::string s;
        // The terminator's position is included, so the string is one digit longer than the text.
        for (int p = 0; p <= buffer.length; ++p)
            s += static_cast<char>('0' + buffer.text.lineJustify[static_cast<std::size_t>(p)]);
        return s;
    };
    f.setText("ab\rcd");
    buffer.text.lineJustify = {};
    // Three positions, not two: the break belongs to the line it ends. The five characters and the
    // terminator now read 111000.
    std::fill_n(buffer.text.lineJustify.begin(), 3, 1);
    deletePositions(buffer, 0, 1);  // "b\rcd"
    EXPECT_EQ(alignment(), "11000");
    insertPositions(buffer, 2, 2);  // put in at the start of "cd": joins it
    buffer.text.chars[2] = buffer.text.chars[3] = 'x';
    EXPECT_EQ(alignment(), "1100000");
    insertPositions(buffer, 1, 1);  // put in at the break: joins "b"
    buffer.text.chars[1] = 'x';
    EXPECT_EQ(alignment(), "11100000");
    deletePositions(buffer, 2, 1);  // the break goes: "cd" joins the line above
    EXPECT_EQ(alignment(), "1111111");
}

// Editing reads within the text, the layout within the arrays; neither ever reads past them,
// whatever the length says.
TEST(MessageBuffer, ReadersKeepToTheirLimits) {
    StoreFixture f;
    MessageBuffer& buffer = *f.buffer;
    f.setText("AB");
    buffer.text.chars[2] = 'x';  // left behind the terminator by an earlier edit
    buffer.text.objectMarks[2] = ObjectMark::Time;
    buffer.text.fontSlots[kPositions - 1] = 7;
    EXPECT_EQ(buffer.charAt(1), 'B');
    // With a length of 2, position 2 is already the end for charAt and markAt, whatever was left
    // there; the stored readers below still show it.
    EXPECT_EQ(buffer.charAt(2), 0);
    EXPECT_EQ(buffer.markAt(2), ObjectMark::None);
    EXPECT_EQ(buffer.storedCharAt(2), 'x');
    EXPECT_EQ(buffer.storedMarkAt(2), ObjectMark::Time);
    EXPECT_EQ(buffer.slotAt(kPositions - 1), 7);
    for (int outside : {-1, kPositions, kPositions + 5}) {
        EXPECT_EQ(buffer.storedCharAt(outside), 0);
        EXPECT_EQ(buffer.slotAt(outside), 0);
        EXPECT_EQ(buffer.aspectAt(outside), 0);
        EXPECT_EQ(buffer.modeAt(outside), 0);
    }
    // The length alone is no sufficient limit: these positions lie below it but outside the
    // arrays.
    buffer.length = kPositions + 100;  // damaged
    EXPECT_EQ(buffer.charAt(kPositions), 0);
    EXPECT_EQ(buffer.markAt(kPositions + 50), ObjectMark::None);
}

TEST(MessageBuffer, InsertAndDeleteMoveTheTextAndItsTerminator) {
    StoreFixture f;
    MessageBuffer& buffer = *f.buffer;
    f.setText("abcdef");
    buffer.text.colours[5] = 7;
    deletePositions(buffer, 1, 2);
    // The string is built up to the first zero, so this also shows that the terminator moved
    // along.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.text.chars.data())), "adef");
    EXPECT_EQ(buffer.length, 4);
    // The 'f' went from position 5 to 3 and took its colour with it.
    EXPECT_EQ(buffer.text.colours[3], 7);
    insertPositions(buffer, 1, 2);
    EXPECT_EQ(buffer.length, 6);
    EXPECT_EQ(buffer.text.chars[6], 0);
    EXPECT_EQ(buffer.text.chars[3], 'd');
    // Never past the longest text, whatever the caller asks.
    insertPositions(buffer, 0, 5000);
    EXPECT_EQ(buffer.length, kMaxTypedLength);
    EXPECT_EQ(buffer.text.chars[kMaxTypedLength], 0);
    // Fewer than 500 positions follow 1400, so the count is cut to what is there.
    deletePositions(buffer, 1400, 500);
    EXPECT_EQ(buffer.length, 1400);
}

TEST(MessageBuffer, AnRgbBufferNeverTouchesTheByteColours) {
    StoreFixture f("COLOR96");
    MessageBuffer& buffer = *f.buffer;
    // A marker value: one stray write to the byte array would show in the loop at the end.
    buffer.text.colours.fill(0xEE);
    f.setText("abc");
    buffer.setColourAt(0, 0x123456 | kRgbFlashBit);
    // The insertion and the deletion cancel out, so the colour has to be back at position 0.
    insertPositions(buffer, 0, 1);
    deletePositions(buffer, 0, 1);
    EXPECT_EQ(buffer.colourAt(0), 0x123456u | kRgbFlashBit);
    for (std::uint8_t c : buffer.text.colours) ASSERT_EQ(c, 0xEE);
}

TEST(MessageBuffer, HeaderLinesCountOnlyTheText) {
    StoreFixture f;
    MessageBuffer& buffer = *f.buffer;
    f.setText("a\rb\rc");
    deletePositions(buffer, 1, 4);  // stale breaks stay beyond the end
    countHeaderLines(buffer);
    EXPECT_EQ(buffer.headerLines, 1);
    f.setText("");
    countHeaderLines(buffer);
    EXPECT_EQ(buffer.headerLines, 0);
    f.setText("x\r\x0cy");
    // The return ends "x" and the form feed ends an empty second line, which makes "y" the third.
    countHeaderLines(buffer);
    EXPECT_EQ(buffer.headerLines, 3);
}

}  // namespace
}  // namespace signcast
