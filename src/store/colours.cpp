/*
 * Turns stored colours into hex text and back, and effect values into names and back. Writing and
 * parsing mirror each other: hexDigits takes red from the low byte, while storedFromHex gathers
 * the digits in RRGGBB order and swaps the bytes at the end.
 */
#include "store/colours.h"

namespace signcast {

int squaredDistance(std::uint32_t a, std::uint32_t b) {
    int sum = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        // Each byte becomes an int before subtracting, as unsigned differences would wrap. The
        // largest sum is 3 * 255 * 255 = 195075.
        const int d = static_cast<int>(a >> shift & 0xFFu) - static_cast<int>(b >> shift & 0xFFu);
        sum += d * d;
    }
    return sum;
}

std::array<char, 6> hexDigits(std::uint32_t stored) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::array<char, 6> digits{};
    // Red is the low byte and is written first.
    for (std::size_t k = 0; k < 3; ++k) {
        // Stored 0x000080FF gives FF, 80, 00 in turn, so "FF8000".
        const std::uint32_t byte = stored >> (8 * k) & 0xFFu;
        digits[2 * k] = kDigits[byte >> 4];
        digits[2 * k + 1] = kDigits[byte & 0xFu];
    }
    return digits;
}

std::string hexText(std::uint32_t stored) {
    const std::array<char, 6> digits = hexDigits(stored);
    return "#" + std::string(digits.begin(), digits.end());
}

std::optional<std::uint32_t> storedFromHex(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    std::uint32_t rgb = 0;
    for (const char c : text.substr(1)) {
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) return std::nullopt;
        rgb = rgb << 4 | static_cast<std::uint32_t>(digit);
    }
    return storedFromRgb(rgb);
}

std::optional<std::string_view> effectName(std::uint32_t stored) {
    // 9 is "rainbow 1" and 12 is "auto colour"; 8 and 13 give nothing.
    if (stored < kFirstEffectValue || stored - kFirstEffectValue >= kEffectNames.size())
        return std::nullopt;
    return kEffectNames[stored - kFirstEffectValue];
}

std::optional<std::uint32_t> effectValue(std::string_view name) {
    for (std::size_t e = 0; e < kEffectNames.size(); ++e)
        if (kEffectNames[e] == name) return kFirstEffectValue + static_cast<std::uint32_t>(e);
    return std::nullopt;
}

}  // namespace signcast
