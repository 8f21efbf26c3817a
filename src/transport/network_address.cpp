/*
 * Splits a typed address into host and port and checks only how it is spelled; no name is looked
 * up. The text takes one of three shapes: a leading bracket, more than one colon, or at most one
 * colon. Each has its own host check, and the port text is read last, by one path for all three.
 * While that text is empty the caller's default port stands, without a range check.
 */
#include "transport/network_address.h"

#include <algorithm>

namespace signcast {
namespace {

constexpr std::size_t kLongestHost = 63;  // what Editor.ini's IPAddress keeps

std::optional<int> portNumber(std::string_view text) {
    // Five digits keep the value at 99999 or less, so the int cannot overflow before the range
    // check. Leading zeros count towards the length: 00080 gives 80, 000080 is refused.
    if (text.empty() || text.size() > 5) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535) return std::nullopt;
    return value;
}

bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Hex groups and colons, an embedded IPv4 tail allowed; the resolver judges the rest.
bool looksLikeIpv6(std::string_view host) {
    return host.size() >= 2 && host.size() <= kLongestHost &&
           host.find(':') != std::string_view::npos &&
           std::all_of(host.begin(), host.end(),
                       [](char c) { return isHex(c) || c == ':' || c == '.'; });
}

// Letters, digits, hyphens and dots; no empty label and none that starts or ends with a hyphen.
// A dotted IPv4 address is one of these.
bool looksLikeHostName(std::string_view host) {
    if (host.empty() || host.size() > kLongestHost) return false;
    std::size_t start = 0;
    while (start <= host.size()) {
        std::size_t end = std::min(host.find('.', start), host.size());
        std::string_view label = host.substr(start, end - start);
        if (label.empty() || label.front() == '-' || label.back() == '-') return false;
        for (char c : label)
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '-'))
                return false;
        // Past the last label start becomes size + 1 and ends the loop. In "sign." it lands on
        // size, so one more round finds an empty label and refuses the host.
        start = end + 1;
    }
    return true;
}

}  // namespace

std::optional<NetworkAddress> parseNetworkAddress(std::string_view text, int defaultPort) {
    NetworkAddress address{std::string(), defaultPort};
    std::string_view host = text;
    std::string_view port;
    if (text.starts_with('[')) {
        const std::size_t close = text.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = text.substr(1, close - 1);
        std::string_view rest = text.substr(close + 1);
        if (!rest.empty() && (rest.front() != ':' || rest.size() == 1)) return std::nullopt;
        if (!rest.empty()) port = rest.substr(1);
        if (!looksLikeIpv6(host)) return std::nullopt;
    } else if (std::count(text.begin(), text.end(), ':') > 1) {
        // Without brackets a port cannot be told from a last group, so ::1:3001 is all host and
        // keeps the default port.
        if (!looksLikeIpv6(host)) return std::nullopt;
    } else {
        const std::size_t colon = text.find(':');
        if (colon != std::string_view::npos) {
            host = text.substr(0, colon);
            port = text.substr(colon + 1);
            // An empty port text means "no port given" further down, so "sign.local:" has to be
            // refused here.
            if (port.empty()) return std::nullopt;
        }
        if (!looksLikeHostName(host)) return std::nullopt;
    }
    if (!port.empty()) {
        auto number = portNumber(port);
        if (!number) return std::nullopt;
        address.port = *number;
    }
    address.host = std::string(host);
    return address;
}

}  // namespace signcast
