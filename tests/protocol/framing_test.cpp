// Checksums, labels, clock packets and the small transmissions.

#include "protocol/framing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/protocol_level.h"
#include "protocol_fixture.h"
#include "support/byte_notation.h"

namespace signcast::testing {
namespace {

// Copies the digits into a string, so that they compare with a literal by value.
std::string digits(std::string_view packet) {
    auto d = checksumDigits(packet);
    return {d.begin(), d.end()};
}

TEST(Checksum, ReadyMadeTimeFormatPacket) {
    // The framing bytes count as well: 0x02 + 0x45 + 0x27 + 0x53 + 0x03 = 0xC4.
    EXPECT_EQ(digits(bytesOf("<STX>E'S<ETX>")), "00C4");
    EXPECT_EQ(kTimeFormatPacket, bytesOf("<STX>E'S<ETX>00C4"));
}

TEST(Checksum, PaddedToFourUpperCaseDigits) {
    // 52 x 0x7F + 0x5F = 0x1A2B; 0x02 + 0x09 = 0x0B; 516 x 0x7F + 4 = 0x10000.
    EXPECT_EQ(digits(std::string(52, '\x7F') + "\x5F"), "1A2B");
    EXPECT_EQ(digits("\x02\x09"), "000B");
    EXPECT_EQ(digits(std::string(516, '\x7F') + "\x04"), "0000");
}

TEST(Checksum, HighBytesCountAsNegative) {
    // 0xE9 counts as 233 - 256 = -23, so the sum is 2 + 65 + 65 - 23 + 3 = 112 = 0x70; read as an
    // unsigned byte it would give 0x0170.
    EXPECT_EQ(digits(bytesOf("<STX>AA<xE9><ETX>")), "0070");
}

// Long packets: the sum keeps all sixteen bits, and wraps past 0xFFFF and below zero.
TEST(Checksum, EverySixteenBitsOfTheSum) {
    const std::string stx = bytesOf("<STX>"), etx = bytesOf("<ETX>");
    struct Case {
        std::string packet;
        std::string digits;
    };
    // STX and ETX add 5 to each sum. A negative sum wraps as two's complement: -123 becomes 65536
    // - 123 = 0xFF85.
    const Case cases[] = {
        {stx + std::string(504, 'A') + etx, "7FFD"},  // 5 + 504 x 0x41 = 0x7FFD
        {stx + std::string(505, 'A') + etx, "803E"},  // bit 15 set
        {stx + std::string(1008, 'A') + etx, "FFF5"},
        {stx + std::string(1009, 'A') + etx, "0036"},  // 0x10036 modulo 65536
        {stx + "\x80" + etx, "FF85"},                  // 5 - 128 = -123
        {stx + std::string(6, '\xFF') + etx, "FFFF"},  // 5 - 6
        {stx + "\xFF\xFF" + etx, "0003"},
        {stx + std::string(258, '\x7F') + etx, "8003"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(digits(c.packet), c.digits) << c.packet.size() << " bytes";
}

TEST(Checksum, AppendedToABuilder) {
    Transmission t;
    const std::string packet = bytesOf("<STX>E'S<ETX>");
    // Only the four digits reach the builder, not the packet they were computed from.
    appendChecksum(std::span(reinterpret_cast<const std::uint8_t*>(packet.data()), packet.size()),
                   t);
    EXPECT_EQ(t.view(), "00C4");
}

TEST(Labels, Table) {
    EXPECT_EQ(label(0), 'A');
    EXPECT_EQ(label(51), 'z');
    EXPECT_EQ(label(52), '1');
    EXPECT_EQ(label(61), '+');
    EXPECT_EQ(label(80), '?');
    EXPECT_EQ(label(85), '}');
    // 85 is the last index with a label, which makes 86 labels; an index outside the table on
    // either side gives 0.
    EXPECT_EQ(label(86), 0);
    EXPECT_EQ(label(-1), 0);
}

TEST(ClockPackets, DigitFields) {
    FixedClock clock({2024, 3, 7, 9, 5, 0, 4});
    ClockPackets packets;
    packets.refresh(clock);
    EXPECT_EQ(packets.timePacket(), bytesOf("<STX>E 0905<ETX>"));
    EXPECT_EQ(packets.datePacket(), bytesOf("<STX>E;030724<ETX>"));
    // The second refresh replaces both packets. Each field is two digits, with the month first and
    // the year cut to its last two, so the packets keep their length.
    clock.set({1999, 12, 31, 23, 59, 0, 5});
    packets.refresh(clock);
    EXPECT_EQ(packets.timePacket(), bytesOf("<STX>E 2359<ETX>"));
    EXPECT_EQ(packets.datePacket(), bytesOf("<STX>E;123199<ETX>"));
}

TEST(Transmissions, DetectionQuestion) {
    Transmission t;
    buildDetectionQuestion(t);
    EXPECT_EQ(t.view(), bytesOf("<SOH>Z00<STX>F\"<EOT>"));
}

TEST(Transmissions, TimeFormatFollowsTheSetting) {
    Transmission t;
    buildTimeFormatTransmission(1, t);
    EXPECT_EQ(t.view(), bytesOf("<SOH><SOH><SOH><SOH><SOH><SOH>Z00<STX>E'M<EOT>"));
    // Building into a transmission that already holds one replaces it: the result has a single
    // lead-in and a single packet.
    buildTimeFormatTransmission(0, t);
    EXPECT_EQ(t.view(), bytesOf("<SOH><SOH><SOH><SOH><SOH><SOH>Z00<STX>E'S<EOT>"));
}

TEST(ProtocolLevel, FromTheProfile) {
    EXPECT_EQ(protocolLevelFor(0), 0);
    EXPECT_EQ(protocolLevelFor(1), 1);
    EXPECT_EQ(protocolLevelFor(2), 2);
    EXPECT_EQ(protocolLevelFor(3), 3);
    EXPECT_EQ(protocolLevelFor(4), 4);
    // A number outside 0 to 4 falls back to level 3.
    EXPECT_EQ(protocolLevelFor(5), 3);
    EXPECT_EQ(protocolLevelFor(-1), 3);
}

TEST(BoundedBytes, NeverPastTheEndAndNeverZero) {
    BoundedBytes<4> b;
    b.append("AB");
    // The zero is dropped and flagged but not counted, so the wanted size is 2 + 4 = 6.
    b.push(std::uint8_t{0});
    b.append("CDEF");
    EXPECT_EQ(b.view(), "ABCD");
    EXPECT_EQ(b.wantedSize(), 6u);
    EXPECT_TRUE(b.overflowed());
    EXPECT_TRUE(b.droppedZero());
    // Inserting into a full buffer shifts the rest right and loses the last byte, here D.
    b.insert(1, 'x');
    EXPECT_EQ(b.view(), "AxBC");
}

}  // namespace
}  // namespace signcast::testing
