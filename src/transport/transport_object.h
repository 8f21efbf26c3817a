#pragma once

// The transport object: what the sign search found out about the link at start-up and the
// sends read, and the seam through which the protocol layer hands a transmission to the links.

#include <cstdint>
#include <span>

namespace signcast {

inline constexpr int kUsbPort = 255;

struct TransportObject {
    int protocolLevel = 1;  // set by the sign search; selects the encoder tables
    int portNumber = 0;     // 1..9 serial, 255 USB; 0 blocks every send
    bool signFound = false;
};

enum class SendStatus { Sent, Failed, Cancelled };

// The transport selection as the protocol layer sees it: one whole transmission goes out (with
// the synchronisation bytes, the copy in "out.txt" and the link's pacing) on the link the
// settings and the transport object pick. Sent means the link confirmed every byte written.
// Failed means it did not reach the sign, and the user has been told why; Cancelled that the user
// stopped it.
class SignTransport {
public:
    virtual ~SignTransport() = default;
    virtual SendStatus send(std::span<const std::uint8_t> transmission) = 0;
};

}  // namespace signcast
