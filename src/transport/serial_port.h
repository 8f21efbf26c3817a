#pragma once

// The serial port as the serial link uses it: one device, opened with the sign's line settings for
// one transmission or one detection question, written a byte at a time and drained after each.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace signcast {

enum class Parity : char { None = 'N', Even = 'E' };

struct LineSettings {
    int baud = 9600;
    Parity parity = Parity::None;
    int dataBits = 8;
    int stopBits = 1;

    bool operator==(const LineSettings&) const = default;
};

// Palette signs (protocol 3 or less) talk 9600 7E2, RGB signs 9600 8N1.
LineSettings lineSettingsFor(int protocol);

class SerialPort {
public:
    virtual ~SerialPort() = default;

    // The serial devices of this machine, sorted by name.
    virtual std::vector<std::string> devices() = 0;
    virtual bool open(std::string_view device, const LineSettings& settings) = 0;
    virtual bool writeByte(std::uint8_t byte) = 0;
    // Returns when every byte written has left the transmit buffer.
    virtual bool drain() = 0;
    // Received bytes waiting to be read; negative on a failure.
    virtual int bytesWaiting() = 0;
    // Called only when bytesWaiting() said a byte is there.
    virtual bool readByte(std::uint8_t& byte) = 0;
    virtual void close() = 0;
    // Why the last open failed, as the system put it; empty when it did not say.
    virtual std::string openFailure() const { return {}; }
};

}  // namespace signcast
