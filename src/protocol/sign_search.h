#pragma once

// The start-up search for the sign: the protocol level from the profile, the detection question
// on the network, on USB and on the serial ports in turn, the port where the sign answered kept
// in Editor.ini, and then the sign's time format.

#include <string>

#include "texts/reports.h"
#include "transport/links.h"
#include "transport/transport_object.h"

namespace signcast {

struct SearchResult {
    bool found = false;
    // What the sign's answer carries four places after its first 'E': its model signature.
    std::string signature;
};

// Sets the transport object's protocol level, port number and sign-found flag from the profile's
// `Protocol` and the `COM` setting. Each port is named in the progress as it is asked. A sign
// that does not answer is reported as error 1.
SearchResult searchSign(Links& links, TransportObject& transport, Reports& reports);

// What the progress says while port `port` (negative: USB) or the network address is asked.
std::string searchActivity(const Settings& settings, int port);

// Sends the start-up time format ('M' for the 24-hour clock, else 'S') when the sign was found;
// otherwise there is nothing to send and nothing fails. Failed means the link failed.
SendStatus sendTimeFormat(SignTransport& link, const Settings& settings,
                          const TransportObject& transport);

// The signature in a reply to the detection question: up to four printable characters.
std::string replySignature(std::span<const std::uint8_t> reply);

}  // namespace signcast
