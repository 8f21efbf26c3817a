#pragma once

// A serial device opened with plain termios: what the serial library refuses (pseudo-terminals,
// adapters without the metadata it looks for) still has a file and a line discipline.

#include "transport/serial_port.h"

namespace signcast {

class TermiosSerialPort final : public SerialPort {
public:
    TermiosSerialPort() = default;
    ~TermiosSerialPort() override { close(); }
    TermiosSerialPort(const TermiosSerialPort&) = delete;
    TermiosSerialPort& operator=(const TermiosSerialPort&) = delete;

    // termios cannot list devices; the serial library does that.
    std::vector<std::string> devices() override { return {}; }
    bool open(std::string_view device, const LineSettings& settings) override;
    bool writeByte(std::uint8_t byte) override;
    bool drain() override;
    int bytesWaiting() override;
    bool readByte(std::uint8_t& byte) override;
    void close() override;
    std::string openFailure() const override { return failure_; }

private:
    int fd_ = -1;
    std::string failure_;
};

}  // namespace signcast
