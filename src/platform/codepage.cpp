/*
 * Converts characters between the code page and Unicode, appends them as UTF-8 and decodes UTF-8
 * strings back. One 32-entry table serves both directions: a code indexes it, a code point is
 * searched for in it, and outside 128..159 a code keeps its value. The UTF-8 functions handle only
 * the bytes and leave the mapping to the character functions.
 */
#include "platform/codepage.h"

#include <array>

namespace signcast {
namespace {

// Codes 128..159; the others equal their Unicode code points.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

char32_t unicodeFromCp1252(std::uint8_t code) {
    if (code >= 128 && code < 160) return kHighControls[code - 128u];
    return code;
}

std::optional<std::uint8_t> cp1252FromUnicode(char32_t cp) {
    if (cp < 128 || (cp >= 160 && cp < 256)) return static_cast<std::uint8_t>(cp);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == cp) return static_cast<std::uint8_t>(128 + i);
    return std::nullopt;
}

void appendUtf8(std::string& out, std::uint8_t code) {
    char32_t cp = unicodeFromCp1252(code);
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        // Three bytes suffice, as the largest code point in the table is 0x2122. Code 128 is
        // 0x20AC and gives E2 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::optional<std::string> cp1252FromUtf8(std::string_view in) {
    std::string out;
    for (std::size_t i = 0; i < in.size();) {
        auto lead = static_cast<unsigned char>(in[i]);
        int extra = lead < 0x80         ? 0
                    : (lead >> 5) == 6  ? 1
                    : (lead >> 4) == 14 ? 2
                    : (lead >> 3) == 30 ? 3
                                        : -1;
        // The sequence takes `extra` + 1 bytes, so a lead byte E2 with only two bytes left is
        // refused before the loop reads past the end.
        if (extra < 0 || in.size() - i <= static_cast<std::size_t>(extra)) return std::nullopt;
        // Masks off the length bits: 0x1F remains for two bytes, 0x0F for three, 0x07 for four.
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            auto cont = static_cast<unsigned char>(in[i + static_cast<std::size_t>(k)]);
            if ((cont & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (cont & 0x3F);
        }
        auto code = cp1252FromUnicode(cp);
        if (!code) return std::nullopt;
        out += static_cast<char>(*code);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

}  // namespace signcast
