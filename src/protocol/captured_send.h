#pragma once

// A send made for looking at rather than for the sign: the send operations run as they do for the
// sign, over a capturing link, so what is built is byte for byte what the sign would get, while
// no link is opened and nothing leaves the program. `signcast-cli transmission` and `play`, and
// the editor's Play window, build what they show this way.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/clock.h"
#include "protocol/send_operations.h"

namespace signcast {

struct CapturedSend {
    std::vector<std::uint8_t> bytes;  // the transmission; empty when nothing was built
    bool ok = false;                  // built without any report of a problem
};

// Runs `send` over a capturing link with a transport object of its own, as the sign search leaves
// one: the protocol level of the profile and a port, so that the send is not blocked. Problems
// are reported through `ui` in the settings' language; the all-sent box and the offer to send
// the rest are left out, as they would claim or ask about a send that does not happen.
CapturedSend captureSend(const Settings& settings, MessageBuffer& buffer, MessageFiles& files,
                         Ui& ui, const Clock& clock,
                         const std::function<SendResult(SendOperations&)>& send);

// The numbers of the messages that are on, in order: the run sequence of Send All, without the
// ones `filter` (when given, and started) leaves out. The buffer is left holding the last
// message; the caller loads what it edits again.
std::vector<int> messagesOn(MessageBuffer& buffer, MessageFiles& files,
                            const RunFilter* filter = nullptr);

}  // namespace signcast
