#include "store/message_buffer.h"

#include <gtest/gtest.h>

#include "support/store_fixture.h"

namespace signcast {
namespace {

using testing::StoreFixture;

TEST(MessageBuffer, ClearLeavesAnEmptyMessageThatIsOn) {
    StoreFixture f;
    MessageBuffer& b = *f.buffer;
    f.setText("stale");
    b.lineTables.messageOff() = kMessageOff;
    b.current = {.colour = 3, .fontSlot = 5, .fontSize = 1, .aspect = 2};
    clearBuffer(b, ClearKind::KeepAttributes);
    EXPECT_EQ(b.length, 0);
    EXPECT_EQ(b.text.chars[0], 0);
    EXPECT_FALSE(b.messageIsOff());
    for (int p : {0, 750, 1499}) {
        auto i = static_cast<std::size_t>(p);
        EXPECT_EQ(b.text.pageSpeeds[i], 3);
        EXPECT_EQ(b.text.pageModes[i], 0);
        EXPECT_EQ(b.text.colours[i], 3);
        EXPECT_EQ(b.text.fontSlots[i], 5);
        EXPECT_EQ(b.text.aspects[i], 2);
    }
    EXPECT_EQ(b.lineTables.speeds[254], 3);
    clearBuffer(b, ClearKind::FullReset);
    EXPECT_EQ(b.current.colour, 0);
    EXPECT_EQ(b.current.fontSlot, 1);
    EXPECT_EQ(b.text.fontSlots[10], 1);
}

// Every position of a line carries its alignment, so it moves with the line. "ab" is left-aligned,
// "cd" centred.
TEST(MessageBuffer, ALinesAlignmentMovesWithItAndJoinsTheLineAbove) {
    StoreFixture f;
    MessageBuffer& b = *f.buffer;
    auto alignment = [&b] {
        std::string s;
        for (int p = 0; p <= b.length; ++p)
            s += static_cast<char>('0' + b.text.lineJustify[static_cast<std::size_t>(p)]);
        return s;
    };
    f.setText("ab\rcd");
    b.text.lineJustify = {};
    std::fill_n(b.text.lineJustify.begin(), 3, 1);
    deletePositions(b, 0, 1);  // "b\rcd"
    EXPECT_EQ(alignment(), "11000");
    insertPositions(b, 2, 2);  // put in at the start of "cd": joins it
    b.text.chars[2] = b.text.chars[3] = 'x';
    EXPECT_EQ(alignment(), "1100000");
    insertPositions(b, 1, 1);  // put in at the break: joins "b"
    b.text.chars[1] = 'x';
    EXPECT_EQ(alignment(), "11100000");
    deletePositions(b, 2, 1);  // the break goes: "cd" joins the line above
    EXPECT_EQ(alignment(), "1111111");
}

// Editing reads within the text, the layout within the arrays; neither ever reads past them,
// whatever the length says.
TEST(MessageBuffer, ReadersKeepToTheirLimits) {
    StoreFixture f;
    MessageBuffer& b = *f.buffer;
    f.setText("AB");
    b.text.chars[2] = 'x';  // left behind the terminator by an earlier edit
    b.text.objectMarks[2] = ObjectMark::Time;
    b.text.fontSlots[kPositions - 1] = 7;
    EXPECT_EQ(b.charAt(1), 'B');
    EXPECT_EQ(b.charAt(2), 0);
    EXPECT_EQ(b.markAt(2), ObjectMark::None);
    EXPECT_EQ(b.storedCharAt(2), 'x');
    EXPECT_EQ(b.storedMarkAt(2), ObjectMark::Time);
    EXPECT_EQ(b.slotAt(kPositions - 1), 7);
    for (int outside : {-1, kPositions, kPositions + 5}) {
        EXPECT_EQ(b.storedCharAt(outside), 0);
        EXPECT_EQ(b.slotAt(outside), 0);
        EXPECT_EQ(b.aspectAt(outside), 0);
        EXPECT_EQ(b.modeAt(outside), 0);
    }
    b.length = kPositions + 100;  // damaged
    EXPECT_EQ(b.charAt(kPositions), 0);
    EXPECT_EQ(b.markAt(kPositions + 50), ObjectMark::None);
}

TEST(MessageBuffer, InsertAndDeleteMoveTheTextAndItsTerminator) {
    StoreFixture f;
    MessageBuffer& b = *f.buffer;
    f.setText("abcdef");
    b.text.colours[5] = 7;
    deletePositions(b, 1, 2);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.text.chars.data())), "adef");
    EXPECT_EQ(b.length, 4);
    EXPECT_EQ(b.text.colours[3], 7);
    insertPositions(b, 1, 2);
    EXPECT_EQ(b.length, 6);
    EXPECT_EQ(b.text.chars[6], 0);
    EXPECT_EQ(b.text.chars[3], 'd');
    // Never past the longest text, whatever the caller asks.
    insertPositions(b, 0, 5000);
    EXPECT_EQ(b.length, kMaxTypedLength);
    EXPECT_EQ(b.text.chars[kMaxTypedLength], 0);
    deletePositions(b, 1400, 500);
    EXPECT_EQ(b.length, 1400);
}

TEST(MessageBuffer, AnRgbBufferNeverTouchesTheByteColours) {
    StoreFixture f("COLOR96");
    MessageBuffer& b = *f.buffer;
    b.text.colours.fill(0xEE);
    f.setText("abc");
    b.setColourAt(0, 0x123456 | kRgbFlashBit);
    insertPositions(b, 0, 1);
    deletePositions(b, 0, 1);
    EXPECT_EQ(b.colourAt(0), 0x123456u | kRgbFlashBit);
    for (std::uint8_t c : b.text.colours) ASSERT_EQ(c, 0xEE);
}

TEST(MessageBuffer, HeaderLinesCountOnlyTheText) {
    StoreFixture f;
    MessageBuffer& b = *f.buffer;
    f.setText("a\rb\rc");
    deletePositions(b, 1, 4);  // stale breaks stay beyond the end
    countHeaderLines(b);
    EXPECT_EQ(b.headerLines, 1);
    f.setText("");
    countHeaderLines(b);
    EXPECT_EQ(b.headerLines, 0);
    f.setText("x\r\x0cy");
    countHeaderLines(b);
    EXPECT_EQ(b.headerLines, 3);
}

}  // namespace
}  // namespace signcast
