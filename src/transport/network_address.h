#pragma once

// A sign's network address as a person types it: an IPv4 address, a host name or an IPv6 address,
// with an optional port (1.2.3.4:3001, sign.local:3001, [::1]:3001; a bare ::1 has no port).

#include <optional>
#include <string>
#include <string_view>

namespace signcast {

struct NetworkAddress {
    std::string host;  // without brackets, as Editor.ini's IPAddress holds it
    int port = 0;
};

// None when the text is not an address or its port is not 1..65535.
std::optional<NetworkAddress> parseNetworkAddress(std::string_view text, int defaultPort);

}  // namespace signcast
