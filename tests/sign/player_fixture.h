#pragma once

// Text files for the Player's tests, written as the sign receives them.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace signcast::testing {

// A text frame in red, font slot 1, normal aspect, at `speed` (the speed code byte; speed 3 by
// default, table F2), then `body`.
inline std::string frame(std::string_view mode, std::string_view body, char speed = '\x17') {
    using namespace std::string_literals;
    return "\x1B"
           "0"s +
           std::string(mode) +
           "\x1C"
           "1"
           "\x07"
           "0"
           "\x1A"
           "3"
           "\x1D"
           "00"
           "\x1D"
           "10" +
           speed + std::string(body);
}

inline std::span<const std::uint8_t> bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace signcast::testing
