#pragma once

// The USB sign as the USB link uses it: the device with one pipe towards the sign and one back,
// opened for one transmission or one detection question.

#include <cstddef>
#include <cstdint>
#include <span>

#include "transport/link_config.h"

namespace signcast {

class UsbPipes {
public:
    virtual ~UsbPipes() = default;

    virtual bool open(const UsbDeviceId& device) = 0;
    // Bounds every later read; 1000 ms after open.
    virtual void setReadTimeout(int ms) = 0;
    // Bytes read, 0 when the time-out passed first.
    virtual std::size_t read(std::span<std::uint8_t> buffer) = 0;
    // Bytes written, 0 on a failure.
    virtual std::size_t write(std::span<const std::uint8_t> bytes) = 0;
    virtual void close() = 0;
};

}  // namespace signcast
