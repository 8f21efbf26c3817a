#pragma once

// The protocol level that the sign search sets from the profile's `Protocol`: the value itself
// when it is 0, 1, 2 or 4, otherwise 3. It selects the encoder's tables.

namespace signcast {

constexpr int protocolLevelFor(int protocol) {
    return (protocol == 0 || protocol == 1 || protocol == 2 || protocol == 4) ? protocol : 3;
}

}  // namespace signcast
