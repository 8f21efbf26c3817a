#include "protocol/framing.h"

namespace signcast {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Two decimal digits of a clock field; a value outside 0..99 keeps its last two digits.
void putTwoDigits(char* at, int value) {
    value %= 100;
    if (value < 0) value += 100;
    at[0] = static_cast<char>('0' + value / 10);
    at[1] = static_cast<char>('0' + value % 10);
}

}  // namespace

std::uint16_t packetSum(std::span<const std::uint8_t> packet) {
    int sum = 0;
    for (std::uint8_t b : packet) sum += static_cast<std::int8_t>(b);
    return static_cast<std::uint16_t>(sum & 0xFFFF);
}

std::array<char, 4> checksumDigits(std::span<const std::uint8_t> packet) {
    // Four digits, padded with "0" on the left: the same as the hexadecimal text without leading
    // zeros and the padding the layout describes.
    const std::uint16_t sum = packetSum(packet);
    return {kHexDigits[(sum >> 12) & 0xF], kHexDigits[(sum >> 8) & 0xF],
            kHexDigits[(sum >> 4) & 0xF], kHexDigits[sum & 0xF]};
}

std::array<char, 4> checksumDigits(std::string_view packet) {
    return checksumDigits(
        std::span(reinterpret_cast<const std::uint8_t*>(packet.data()), packet.size()));
}

char label(int number) {
    if (number < 0 || number >= kLabelCount) return 0;
    return kLabels[static_cast<std::size_t>(number)];
}

void ClockPackets::refresh(const Clock& clock) {
    const LocalTime now = clock.now();
    putTwoDigits(&time_[3], now.hour);
    putTwoDigits(&time_[5], now.minute);
    putTwoDigits(&date_[3], now.month);
    putTwoDigits(&date_[5], now.day);
    // The third and fourth characters of the four-digit year.
    putTwoDigits(&date_[7], now.year);
}

void buildDetectionQuestion(Transmission& out) {
    out.clear();
    out.push(kSoh);
    out.append(kDestination);
    out.push(kStx);
    out.append("F\"");
    out.push(kEot);
}

void buildTimeFormatTransmission(int timeFormat, Transmission& out) {
    out.clear();
    for (int i = 0; i < kLeadInBytes; ++i) out.push(kSoh);
    out.push(kSoh);
    out.append(kDestination);
    out.push(kStx);
    out.append("E'");
    out.push(timeFormat == 1 ? 'M' : 'S');
    out.push(kEot);
}

}  // namespace signcast
