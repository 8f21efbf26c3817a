#pragma once

// Bytes written the way the hand-worked transmissions are: <NAME> is the ASCII control character
// of that name (<STX>, <ESC>, <FS>, ...), <xHH> any byte; everything else stands for itself.

#include <array>
#include <string>
#include <string_view>

namespace signcast::testing {

inline std::string bytesOf(std::string_view notation) {
    static constexpr std::array<std::string_view, 32> kNames{
        "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
        "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
        "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
    std::string out;
    for (std::size_t i = 0; i < notation.size(); ++i) {
        const std::size_t end = notation.find('>', i);
        if (notation[i] != '<' || end == std::string_view::npos) {
            out += notation[i];
            continue;
        }
        const std::string_view token = notation.substr(i + 1, end - i - 1);
        std::size_t code = 0;
        while (code < kNames.size() && kNames[code] != token) ++code;
        if (code < kNames.size())
            out += static_cast<char>(code);
        else if (token.size() == 3 && token[0] == 'x')
            out += static_cast<char>(std::stoi(std::string(token.substr(1)), nullptr, 16));
        else
            out.append(notation.substr(i, end - i + 1));
        i = end;
    }
    return out;
}

}  // namespace signcast::testing
