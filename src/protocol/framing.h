#pragma once

// The byte format of a transmission: framing bytes, the checksum, the label table that names the
// sign's text files, the clock packets, and the two small transmissions that carry no message
// (the detection question and the start-up time format).

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/clock.h"
#include "protocol/bounded_bytes.h"

namespace signcast {

inline constexpr std::uint8_t kSoh = 0x01;
inline constexpr std::uint8_t kStx = 0x02;
inline constexpr std::uint8_t kEtx = 0x03;
inline constexpr std::uint8_t kEot = 0x04;
inline constexpr std::uint8_t kEsc = 0x1B;
inline constexpr std::string_view kDestination = "Z00";
inline constexpr int kLeadInBytes = 5;  // bytes 0x01 in front of SOH

// The transmission buffer holds 65,535 bytes; a send-all transmission of 65,536 bytes or more
// is refused (error 6).
inline constexpr std::size_t kTransmissionCapacity = 65535;
using Transmission = BoundedBytes<kTransmissionCapacity>;

// The ready-made time-format packet of the send operations, checksum included.
inline constexpr std::string_view kTimeFormatPacket =
    "\x02"
    "E'S"
    "\x03"
    "00C4";

// The 16-bit sum of a packet from its STX up to and including its ETX, each byte counted as a
// signed 8-bit value.
std::uint16_t packetSum(std::span<const std::uint8_t> packet);
// The four upper-case hexadecimal digits of that sum.
std::array<char, 4> checksumDigits(std::span<const std::uint8_t> packet);
std::array<char, 4> checksumDigits(std::string_view packet);

template <std::size_t N>
void appendChecksum(std::span<const std::uint8_t> packet, BoundedBytes<N>& out) {
    for (char c : checksumDigits(packet)) out.push(c);
}

// The 86 labels of the sign's text files, in label-number order.
inline constexpr std::string_view kLabels =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz123456789+-*/=<>()!#&%$;:.[]?\\_{|}";
inline constexpr int kLabelCount = 86;
inline constexpr int kSendOneLabel = 80;  // '?'
static_assert(kLabels.size() == kLabelCount);

// The label of file number 0..85; a number outside the table gives no label (0).
char label(int number);

// STX "E " HHMM ETX and STX "E;" MMDDYY ETX, their digits rewritten from the clock at the start
// of every send.
class ClockPackets {
public:
    void refresh(const Clock& clock);
    std::string_view timePacket() const { return {time_.data(), time_.size()}; }
    std::string_view datePacket() const { return {date_.data(), date_.size()}; }

private:
    std::array<char, 8> time_{'\x02', 'E', ' ', '0', '0', '0', '0', '\x03'};
    std::array<char, 10> date_{'\x02', 'E', ';', '0', '1', '0', '1', '0', '0', '\x03'};
};

// SOH "Z00" STX "F" '"' EOT: the question the sign search asks (not copied to "out.txt").
void buildDetectionQuestion(Transmission& out);

// The start-up time format: five 0x01, SOH, "Z00", STX, "E'" and 'M' when `Time format` is 1
// (else 'S'), EOT; no ETX and no checksum.
void buildTimeFormatTransmission(int timeFormat, Transmission& out);

}  // namespace signcast
