#pragma once

// The USB link of RGB signs: the pipes opened for one operation, the transmission written a byte
// at a time with the serial link's pacing, the reply read with short time-outs and retries.

#include <cstdint>
#include <span>

#include "transport/link_config.h"
#include "transport/link_context.h"
#include "transport/serial_link.h"
#include "transport/transport_object.h"
#include "transport/usb_pipes.h"

namespace signcast {

class UsbLink {
public:
    UsbLink(LinkContext& context, UsbPipes& pipes, const LinkConfig& config, SerialLink& serial)
        : context_(context), pipes_(pipes), config_(config), serial_(serial) {}

    // Fails without a word when no USB sign is configured or present: the sign search then goes
    // on to the serial ports.
    bool open();
    void setReadTimeout(int ms) { pipes_.setReadTimeout(ms); }
    bool writeByte(std::uint8_t byte);
    bool writeBytes(std::span<const std::uint8_t> bytes);
    void close();

    // On the serial port instead when one is in use (the sign answered there).
    SendStatus sendTransmission(std::span<const std::uint8_t> transmission);
    void readReply(Reply& reply);

    static constexpr int kOpenReadTimeoutMs = 1000;
    static constexpr int kReadTimeoutMs = 10;
    static constexpr int kRetryPauseMs = 10;
    static constexpr int kFirstByteAttempts = 10;
    static constexpr int kFirstByteRetries = 10;
    static constexpr int kNextByteRetries = 3;

private:
    bool getByte(std::uint8_t& byte, int retries);

    LinkContext& context_;
    UsbPipes& pipes_;
    const LinkConfig& config_;
    SerialLink& serial_;
    bool open_ = false;
};

}  // namespace signcast
