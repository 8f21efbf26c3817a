#include "transport/tcp_link.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#if defined(__linux__)
#include <linux/tcp.h>
#endif
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>

namespace signcast {
namespace {

constexpr std::uint8_t kReplyEnd = 0x04;  // EOT ends the sign's reply
// Waits for the sign go in steps this long, so that the windows stay painted and a search can be
// cancelled.
constexpr int kWaitStepMs = 50;

// The address of a dotted IPv4 address, an IPv6 address or a host name, with the sign's port; none
// when the name does not resolve. The unspecified address (0.0.0.0, what a missing IPAddress reads
// as, or ::) names no sign.
bool resolve(const std::string& host, int port, sockaddr_storage& address, socklen_t& length) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || found == nullptr)
        return false;
    length = found->ai_addrlen;
    std::memcpy(&address, found->ai_addr, std::min<std::size_t>(found->ai_addrlen, sizeof address));
    ::freeaddrinfo(found);
    if (address.ss_family == AF_INET)
        return reinterpret_cast<const sockaddr_in&>(address).sin_addr.s_addr != INADDR_ANY;
    if (address.ss_family == AF_INET6)
        return !IN6_IS_ADDR_UNSPECIFIED(&reinterpret_cast<const sockaddr_in6&>(address).sin6_addr);
    return false;
}

timeval timeoutOf(int ms) {
    timeval t{};
    t.tv_sec = ms / 1000;
    t.tv_usec = static_cast<suseconds_t>((ms % 1000) * 1000);
    return t;
}

}  // namespace

TcpLink::~TcpLink() {
    if (socket_ >= 0) ::close(socket_);
}

std::string TcpLink::failureDetail(int error) const {
    // The number alone tells the user nothing; the system's own words for it follow.
    std::array<char, 256> detail{};
    std::snprintf(detail.data(), detail.size(), "%s %hu; (%d: %s)",
                  context_.settings.ipAddress.c_str(),
                  static_cast<unsigned short>(context_.settings.ipPort), error,
                  std::generic_category().message(error).c_str());
    return detail.data();
}

bool TcpLink::open() {
    lastError_ = 0;
    bytesSent_ = 0;
    int error = 0;
    sockaddr_storage peer{};
    socklen_t peerLength = 0;
    if (!resolve(context_.settings.ipAddress, context_.settings.ipPort, peer, peerLength)) {
        error = EADDRNOTAVAIL;
    } else if (socket_ = ::socket(peer.ss_family, SOCK_STREAM, 0); socket_ < 0) {
        error = errno;
    } else {
        // The time-outs go on before connecting so that they bound the connect as well: a sign
        // that never accepts must not hold the editor for the system's own connect time-out.
        const timeval timeout = timeoutOf(context_.settings.ipTimeout);
        if (::setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout) != 0 ||
            ::setsockopt(socket_, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout) != 0)
            error = errno;
        else if (::connect(socket_, reinterpret_cast<const sockaddr*>(&peer), peerLength) != 0)
            error = errno;
    }
    if (error == 0) return true;
    if (socket_ >= 0) ::close(socket_);
    socket_ = -1;
    context_.reports.error(ErrorKind::PortError, failureDetail(error));
    return false;
}

void TcpLink::sendBytes(std::span<const std::uint8_t> bytes) {
    while (lastError_ == 0 && !bytes.empty()) {
        ssize_t sent = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) {
            lastError_ = sent < 0 ? errno : EPIPE;
            return;
        }
        bytesSent_ += static_cast<std::uint64_t>(sent);
        bytes = bytes.subspan(static_cast<std::size_t>(sent));
    }
}

void TcpLink::drain() {
    using std::chrono::steady_clock;
    const auto deadline =
        steady_clock::now() + std::chrono::milliseconds(context_.settings.ipTimeout);
    std::array<std::uint8_t, 256> discard;
    std::size_t drained = 0;
    Ui& ui = context_.reports.ui();
    while (drained < kDrainLimitBytes && !ui.searchCancelled()) {
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - steady_clock::now());
        if (left.count() <= 0) return;
        pollfd ready{socket_, POLLIN, 0};
        const int events =
            ::poll(&ready, 1, static_cast<int>(std::min<std::int64_t>(left.count(), kWaitStepMs)));
        if (events == 0 && left.count() > kWaitStepMs) continue;
        if (events <= 0) return;
        ssize_t got = ::recv(socket_, discard.data(), discard.size(), MSG_DONTWAIT);
        if (got < 0 && errno == EINTR) continue;
        // A sign that resets the connection instead of ending it did not take the whole
        // transmission: that is a failure to report, not a send.
        if (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && lastError_ == 0)
            lastError_ = errno;
        if (got == 0 && lastError_ == 0) awaitAcknowledgements(deadline);
        if (got <= 0) return;
        drained += static_cast<std::size_t>(got);
    }
}

// The sign ended the connection. One that took the whole transmission has acknowledged every byte
// by then; one that hung up before the bytes arrived ends it the same way, and only the missing
// acknowledgements, and the reset its side answers the bytes with, tell the two apart.
void TcpLink::awaitAcknowledgements(std::chrono::steady_clock::time_point deadline) {
    constexpr auto kStep = std::chrono::milliseconds(2);
    for (;;) {
        int pending = 0;
        socklen_t length = sizeof pending;
        if (::getsockopt(socket_, SOL_SOCKET, SO_ERROR, &pending, &length) == 0 && pending != 0) {
            lastError_ = pending;
            return;
        }
        if (peerAcknowledgedAll()) return;
        if (std::chrono::steady_clock::now() >= deadline) {
            lastError_ = EPIPE;
            return;
        }
        std::this_thread::sleep_for(kStep);
    }
}

bool TcpLink::peerAcknowledgedAll() const {
#if defined(__linux__)
    tcp_info info{};
    socklen_t length = sizeof info;
    if (::getsockopt(socket_, IPPROTO_TCP, TCP_INFO, &info, &length) != 0 ||
        length < offsetof(tcp_info, tcpi_bytes_acked) + sizeof info.tcpi_bytes_acked)
        return true;  // the system does not say
    // The connection's own opening counts as the first byte acknowledged.
    return info.tcpi_bytes_acked >= 1 + bytesSent_;
#else
    return true;  // only a reset that has already arrived tells
#endif
}

bool TcpLink::close() {
    if (socket_ >= 0) {
        ::shutdown(socket_, SHUT_WR);
        drain();
        ::close(socket_);
        socket_ = -1;
    }
    if (lastError_ == 0) return true;
    const int error = lastError_;
    lastError_ = 0;
    context_.reports.error(ErrorKind::PortError, failureDetail(error));
    return false;
}

SendStatus TcpLink::sendTransmission(std::span<const std::uint8_t> transmission) {
    BusyCursor busy(context_.reports.ui());
    if (!open()) return SendStatus::Failed;
    copyTransmission(context_.folder, transmission);
    sendBytes(kSyncBytes);
    for (std::size_t at = 0; at < transmission.size(); at += kPieceBytes)
        sendBytes(transmission.subspan(at, std::min(kPieceBytes, transmission.size() - at)));
    return close() ? SendStatus::Sent : SendStatus::Failed;
}

void TcpLink::readReply(Reply& reply) {
    using std::chrono::steady_clock;
    reply.length = 0;
    // The whole reply is due within the time-out, not each byte: a sign that trickles bytes must
    // not hold the search for a time-out a byte.
    const auto deadline =
        steady_clock::now() + std::chrono::milliseconds(context_.settings.ipTimeout);
    Ui& ui = context_.reports.ui();
    while (reply.length < reply.bytes.size() && !ui.searchCancelled()) {
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - steady_clock::now());
        if (left.count() <= 0) break;
        pollfd ready{socket_, POLLIN, 0};
        int events =
            ::poll(&ready, 1, static_cast<int>(std::min<std::int64_t>(left.count(), kWaitStepMs)));
        if (events == 0 || (events < 0 && errno == EINTR)) continue;
        ssize_t got =
            events < 0 ? -1 : ::recv(socket_, &reply.bytes[reply.length], 1, MSG_DONTWAIT);
        if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        if (got != 1) {
            // A sign that hangs up says nothing; other failures are reported when the connection
            // closes.
            if (got < 0) lastError_ = errno;
            break;
        }
        if (reply.bytes[reply.length++] == kReplyEnd) return;
    }
    reply.length = 0;
}

}  // namespace signcast
