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

    // Reports error 4 with the address, port and system error number when it fails.
    bool open();
    // Hands all bytes to the socket; after the first failure nothing more is sent.
    void sendBytes(std::span<const std::uint8_t> bytes);
    // Half-closes, drains what the sign still sends, closes, and reports a recorded failure.
    // False when a failure was recorded.
    bool close();

    SendStatus sendTransmission(std::span<const std::uint8_t> transmission);
    // Reads up to EOT; a reply that does not end with EOT gives length 0.
    void readReply(Reply& reply);

    static constexpr std::size_t kPieceBytes = 2048;
    // A sign that keeps talking after the half-close is cut off after this much, or after one
    // IPTimeout in all.
    static constexpr std::size_t kDrainLimitBytes = 4096;

private:
    std::string failureDetail(int error) const;
    void drain();
    void awaitAcknowledgements(std::chrono::steady_clock::time_point deadline);
    bool peerAcknowledgedAll() const;

    LinkContext& context_;
    int socket_ = -1;
    int lastError_ = 0;
    std::uint64_t bytesSent_ = 0;  // on the open connection
};

}  // namespace signcast
