#pragma once

// The serial link: a COM port opened for one transmission or one detection question, written a
// byte at a time with each byte drained, paced, and the reply read after the sign's thinking time.

#include <cstdint>
#include <span>
#include <string>

#include "transport/link_config.h"
#include "transport/link_context.h"
#include "transport/serial_port.h"
#include "transport/transport_object.h"

namespace signcast {

class SerialLink {
public:
    SerialLink(LinkContext& context, SerialPort& port, const LinkConfig& config)
        : context_(context), port_(port), config_(config) {}

    // COM number of the last port opened with success; 0 when none.
    int portInUse() const { return portInUse_; }
    void forgetPortInUse() { portInUse_ = 0; }

    // Opens COM n (1..9). n = 0 means no port is known: info 9. A port that cannot be opened is
    // reported as error 4, with its device and the system's reason, unless no port is in use yet,
    // as while the sign is being searched.
    bool open(int n);
    // Writes one byte and waits until it has left the transmit buffer.
    bool writeByte(std::uint8_t byte);
    bool writeBytes(std::span<const std::uint8_t> bytes);
    void close();

    // The whole transmission on the port in use.
    SendStatus sendTransmission(std::span<const std::uint8_t> transmission);
    // After the detection question: waits for the sign, then takes what has arrived.
    void readReply(Reply& reply);

    static constexpr int kReplyWaitMs = 2000;

private:
    std::string deviceFor(int n);
    std::string openFailureDetail(int n, const std::string& device) const;
    void reportWriteFailure();

    LinkContext& context_;
    SerialPort& port_;
    const LinkConfig& config_;
    int portInUse_ = 0;
    int openPort_ = 0;
};

std::string comPortName(int n);

}  // namespace signcast
