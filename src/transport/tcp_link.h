#pragma once

// The TCP link: one short connection per transmission or detection question to IPAddress:IPPort
// (connect, write, half-close, drain, close), every call bounded by IPTimeout.

#include <chrono>
#include <cstdint>
#include <span>
#include <string>

#include "transport/link_context.h"
#include "transport/transport_object.h"

namespace signcast {

class TcpLink {
public:
    explicit TcpLink(LinkContext& context) : context_(context) {}
    ~TcpLink();
    TcpLink(const TcpLink&) = delete;
    TcpLink& operator=(const TcpLink&) = delete;

    // Reports error 4 with the address, port and system error number when it fails; false also
    // when the user cancelled the wait for the connection (reported by nothing).
    bool open();
    // Hands all bytes to the socket; after the first failure nothing more is sent.
    void sendBytes(std::span<const std::uint8_t> bytes);
    // How the connection ends. A transmission is confirmed only when the sign, having read it,
    // ends the connection and has acknowledged every byte; a question has its answer already.
    enum class Ending { SignConfirms, Asked };
    // Half-closes, waits for the sign as `ending` says, closes, and reports a recorded failure.
    // False when a failure was recorded.
    bool close(Ending ending);

    SendStatus sendTransmission(std::span<const std::uint8_t> transmission);
    // Reads up to EOT; a reply that does not end with EOT gives length 0.
    void readReply(Reply& reply);
    // The user cancelled a wait of the operation under way.
    bool cancelled() const { return cancelled_; }

    static constexpr std::size_t kPieceBytes = 2048;
    // A sign that keeps talking after the half-close is cut off after this much, or after one
    // IPTimeout in all.
    static constexpr std::size_t kDrainLimitBytes = 4096;

private:
    enum class Waited { Ready, TimedOut, Cancelled, Failed };
    using Deadline = std::chrono::steady_clock::time_point;

    Deadline timeoutFromNow() const;
    // Waits until the socket is ready for `events`, keeping the windows painted and Cancel
    // clickable meanwhile.
    Waited waitFor(short events, Deadline deadline);
    std::string failureDetail(int error) const;
    void awaitSignEnd();
    void awaitAcknowledgements(Deadline deadline);
    bool peerAcknowledgedAll() const;

    LinkContext& context_;
    int socket_ = -1;
    int lastError_ = 0;
    bool cancelled_ = false;
    std::uint64_t bytesSent_ = 0;  // on the open connection
};

}  // namespace signcast
