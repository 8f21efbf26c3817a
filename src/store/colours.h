#pragma once

// The colour vocabulary: how an RGB colour is stored, written as text and sent, and the names of
// the effects that may stand in place of a colour. Every reader and writer of a stored colour
// turns it through here, so that the byte order is decided once.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace signcast {

// The message files and the buffer keep an RGB colour as 0x00BBGGRR, red in the low byte;
// pictures, tables and the sign's reading of a transmission hold it as 0xRRGGBB. The turn is its
// own inverse and drops anything above the 24 bits of colour, such as the flash bit.
constexpr std::uint32_t storedFromRgb(std::uint32_t rrggbb) {
    return (rrggbb & 0xFFu) << 16 | (rrggbb & 0xFF00u) | (rrggbb >> 16 & 0xFFu);
}
constexpr std::uint32_t rgbFromStored(std::uint32_t stored) { return storedFromRgb(stored); }

// The sum of the squared differences of two colours' red, green and blue, in either byte order
// (both the same).
int squaredDistance(std::uint32_t a, std::uint32_t b);

// The six upper-case hex digits RRGGBB of a stored colour, as the sign is sent it.
std::array<char, 6> hexDigits(std::uint32_t stored);
// "#RRGGBB" of a stored colour, as the message formats write it.
std::string hexText(std::uint32_t stored);
// The colour "#RRGGBB" (six hex digits, either case) as stored; nothing for any other text.
std::optional<std::uint32_t> storedFromHex(std::string_view text);

// Four effects may stand in place of a colour, in this order: RGB colours store them as the
// values 9 to 12, palette colours as the codes 8 to 11.
inline constexpr std::array<std::string_view, 4> kEffectNames = {"rainbow 1", "rainbow 2",
                                                                 "colour mix", "auto colour"};
inline constexpr std::uint32_t kFirstEffectValue = 9;
inline constexpr int kFirstEffectCode = 8;

// The name of the effect a stored RGB value is, or nothing where it is a colour.
std::optional<std::string_view> effectName(std::uint32_t stored);
// The stored RGB value of the effect `name`, or nothing where no effect is called so.
std::optional<std::uint32_t> effectValue(std::string_view name);

}  // namespace signcast
