#pragma once

// Text files for the Player's tests, written as the sign receives them.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "support/byte_notation.h"

namespace signcast::testing {

// A text frame in red, font slot 1, normal aspect, at `speed` (the speed code; speed 3 by
// default), then `body`; speed and body in the notation of bytesOf.
inline std::string frame(std::string_view mode, std::string_view body,
                         std::string_view speed = "<ETB>") {
    return bytesOf("<ESC>0" + std::string(mode) + "<FS>1<BEL>0<SUB>3<GS>00<GS>10" +
                   std::string(speed) + std::string(body));
}

inline std::span<const std::uint8_t> bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace signcast::testing
