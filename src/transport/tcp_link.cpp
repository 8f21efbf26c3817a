#include "transport/tcp_link.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#if defined(__linux__)
#include <linux/tcp.h>
#endif
#include <sys/socket.h>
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

#include "texts/sign_texts.h"
#include "texts/workspace_texts.h"
#include "transport/links.h"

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

TcpLink::Deadline TcpLink::timeoutFromNow() const {
    return std::chrono::steady_clock::now() +
           std::chrono::milliseconds(context_.settings.ipTimeout);
}

TcpLink::Waited TcpLink::waitFor(short events, Deadline deadline) {
    Ui& ui = context_.reports.ui();
    for (;;) {
        if (ui.cancelled()) {
            cancelled_ = true;
            return Waited::Cancelled;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return Waited::TimedOut;
        pollfd ready{socket_, events, 0};
        const int got =
            ::poll(&ready, 1, static_cast<int>(std::min<std::int64_t>(left.count(), kWaitStepMs)));
        if (got > 0) return Waited::Ready;
        if (got < 0 && errno != EINTR) return Waited::Failed;
    }
}

bool TcpLink::open() {
    lastError_ = 0;
    bytesSent_ = 0;
    cancelled_ = false;
    int error = 0;
    sockaddr_storage peer{};
    socklen_t peerLength = 0;
    if (!resolve(context_.settings.ipAddress, context_.settings.ipPort, peer, peerLength)) {
        error = EADDRNOTAVAIL;
    } else if (socket_ = ::socket(peer.ss_family, SOCK_STREAM, 0); socket_ < 0) {
        error = errno;
    } else if (::fcntl(socket_, F_SETFL, ::fcntl(socket_, F_GETFL) | O_NONBLOCK) != 0) {
        error = errno;
    } else if (::connect(socket_, reinterpret_cast<const sockaddr*>(&peer), peerLength) != 0) {
        // Every wait of the connection is bounded by IPTimeout and can be cancelled: a sign
        // that never accepts must not hold the editor.
        error = errno;
        if (error == EINPROGRESS) {
            switch (waitFor(POLLOUT, timeoutFromNow())) {
                case Waited::Ready: {
                    socklen_t length = sizeof error;
                    if (::getsockopt(socket_, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
                        error = errno;
                    break;
                }
                case Waited::TimedOut:
                    error = ETIMEDOUT;
                    break;
                case Waited::Cancelled:
                case Waited::Failed:
                    error = errno == 0 ? EIO : errno;
                    break;
            }
        }
    }
    if (error == 0) return true;
    if (socket_ >= 0) ::close(socket_);
    socket_ = -1;
    if (!cancelled_) context_.reports.error(ErrorKind::PortError, failureDetail(error));
    return false;
}

void TcpLink::sendBytes(std::span<const std::uint8_t> bytes) {
    Deadline deadline = timeoutFromNow();
    while (lastError_ == 0 && !cancelled_ && !bytes.empty()) {
        const ssize_t sent =
            ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            bytesSent_ += static_cast<std::uint64_t>(sent);
            bytes = bytes.subspan(static_cast<std::size_t>(sent));
            deadline = timeoutFromNow();
            continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A sign that stops reading fills the connection; IPTimeout without room is a failure.
            const Waited waited = waitFor(POLLOUT, deadline);
            if (waited == Waited::TimedOut) lastError_ = ETIMEDOUT;
            if (waited == Waited::Failed) lastError_ = errno;
            continue;
        }
        lastError_ = sent < 0 ? errno : EPIPE;
    }
}

// A sign ends the connection once it has read the whole transmission. What it still says
// meanwhile is read and dropped; one that neither ends it nor resets it within IPTimeout has not
// confirmed the transmission.
void TcpLink::awaitSignEnd() {
    const Deadline deadline = timeoutFromNow();
    std::array<std::uint8_t, 256> discard;
    std::size_t drained = 0;
    while (drained < kDrainLimitBytes) {
        const Waited waited = waitFor(POLLIN, deadline);
        if (waited == Waited::Cancelled) return;
        if (waited != Waited::Ready) {
            lastError_ = waited == Waited::TimedOut ? ETIMEDOUT : errno;
            return;
        }
        const ssize_t got = ::recv(socket_, discard.data(), discard.size(), MSG_DONTWAIT);
        if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        // A sign that resets the connection instead of ending it did not take the whole
        // transmission: that is a failure to report, not a send.
        if (got < 0) lastError_ = errno;
        if (got == 0) awaitAcknowledgements(deadline);
        if (got <= 0) return;
        drained += static_cast<std::size_t>(got);
    }
    // Cut off while it still talks: it has confirmed nothing but the bytes it acknowledged.
    awaitAcknowledgements(deadline);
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

bool TcpLink::close(Ending ending) {
    if (socket_ >= 0) {
        ::shutdown(socket_, SHUT_WR);
        if (ending == Ending::SignConfirms && lastError_ == 0 && !cancelled_) {
            context_.reports.progress(
                filled(signText(context_.reports.language(), SignText::WaitingForSign),
                       {signPlace(context_.settings, 0)}));
            awaitSignEnd();
        }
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
    if (!open()) return cancelled_ ? SendStatus::Cancelled : SendStatus::Failed;
    copyTransmission(context_.folder, transmission);
    sendBytes(kSyncBytes);
    for (std::size_t at = 0; at < transmission.size(); at += kPieceBytes) {
        context_.reports.progress("Sending", at, transmission.size());
        sendBytes(transmission.subspan(at, std::min(kPieceBytes, transmission.size() - at)));
    }
    if (!close(Ending::SignConfirms)) return SendStatus::Failed;
    return cancelled_ ? SendStatus::Cancelled : SendStatus::Sent;
}

void TcpLink::readReply(Reply& reply) {
    reply.length = 0;
    // The whole reply is due within the time-out, not each byte: a sign that trickles bytes must
    // not hold the search for a time-out a byte.
    const Deadline deadline = timeoutFromNow();
    while (reply.length < reply.bytes.size()) {
        const Waited waited = waitFor(POLLIN, deadline);
        if (waited == Waited::Failed) lastError_ = errno;
        if (waited != Waited::Ready) break;
        const ssize_t got = ::recv(socket_, &reply.bytes[reply.length], 1, MSG_DONTWAIT);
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
