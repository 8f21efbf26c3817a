#pragma once

// The USB sign through libusb: its first bulk OUT endpoint is the pipe towards the sign, its first
// bulk IN endpoint the pipe back.

#include <array>

#include "transport/usb_pipes.h"

struct libusb_context;
struct libusb_device_handle;

namespace signcast {

class SystemUsbPipes final : public UsbPipes {
public:
    SystemUsbPipes() = default;
    ~SystemUsbPipes() override;
    SystemUsbPipes(const SystemUsbPipes&) = delete;
    SystemUsbPipes& operator=(const SystemUsbPipes&) = delete;

    bool open(const UsbDeviceId& device) override;
    void setReadTimeout(int ms) override { readTimeoutMs_ = ms; }
    std::size_t read(std::span<std::uint8_t> buffer) override;
    std::size_t write(std::span<const std::uint8_t> bytes) override;
    void close() override;

    static constexpr unsigned kWriteTimeoutMs = 2000;

private:
    bool findEndpoints();

    libusb_context* context_ = nullptr;
    libusb_device_handle* handle_ = nullptr;
    int readTimeoutMs_ = 1000;
    unsigned char outEndpoint_ = 0, inEndpoint_ = 0;
    int outInterface_ = -1, inInterface_ = -1;
    // A bulk read takes a whole packet; bytes beyond the one asked for wait here.
    std::array<std::uint8_t, 512> packet_{};
    std::size_t packetSize_ = 0;  // the IN endpoint's packet size, at most packet_.size()
    std::size_t packetLength_ = 0, packetPos_ = 0;
};

}  // namespace signcast
