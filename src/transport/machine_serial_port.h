#pragma once

// The serial ports of this machine: through the serial library where it knows the device, and
// through plain termios where it does not (pseudo-terminals, adapters it finds no metadata for).

#include "transport/libserialport_serial_port.h"
#include "transport/termios_serial_port.h"

namespace signcast {

class MachineSerialPort final : public SerialPort {
public:
    std::vector<std::string> devices() override { return library_.devices(); }
    bool open(std::string_view device, const LineSettings& settings) override;
    bool writeByte(std::uint8_t byte) override {
        return open_ != nullptr && open_->writeByte(byte);
    }
    bool drain() override { return open_ != nullptr && open_->drain(); }
    int bytesWaiting() override { return open_ != nullptr ? open_->bytesWaiting() : -1; }
    bool readByte(std::uint8_t& byte) override { return open_ != nullptr && open_->readByte(byte); }
    void close() override;
    std::string openFailure() const override { return termios_.openFailure(); }

private:
    LibserialportSerialPort library_;
    TermiosSerialPort termios_;
    SerialPort* open_ = nullptr;
};

}  // namespace signcast
