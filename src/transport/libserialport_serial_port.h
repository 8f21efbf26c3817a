#pragma once

// The serial ports of this machine through libserialport.

#include "transport/serial_port.h"

struct sp_port;

namespace signcast {

struct LibserialportCalls;

class LibserialportSerialPort final : public SerialPort {
public:
    LibserialportSerialPort();
    // Through other functions than libserialport's own: tests record the calls.
    explicit LibserialportSerialPort(const LibserialportCalls& calls) : sp_(calls) {}
    ~LibserialportSerialPort() override { close(); }
    LibserialportSerialPort(const LibserialportSerialPort&) = delete;
    LibserialportSerialPort& operator=(const LibserialportSerialPort&) = delete;

    std::vector<std::string> devices() override;
    bool open(std::string_view device, const LineSettings& settings) override;
    bool writeByte(std::uint8_t byte) override;
    bool drain() override;
    int bytesWaiting() override;
    bool readByte(std::uint8_t& byte) override;
    void close() override;

    // A byte that cannot be handed to the driver within this time counts as a write failure.
    static constexpr unsigned kWriteTimeoutMs = 2000;

private:
    const LibserialportCalls& sp_;
    sp_port* port_ = nullptr;
};

}  // namespace signcast
