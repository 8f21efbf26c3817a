#pragma once

// A serial port on a pseudo-terminal, for tests and benchmarks: the production port cannot open
// one. It asks the terminal for the line settings (which a pty does not keep) and records them.

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "transport/serial_port.h"

namespace signcast::testing {

class PtySerialPort final : public SerialPort {
public:
    ~PtySerialPort() override { close(); }

    std::vector<std::string> devices() override { return {}; }
    bool open(std::string_view device, const LineSettings& settings) override {
        close();
        asked.push_back(settings);
        fd_ = ::open(std::string(device).c_str(), O_RDWR | O_NOCTTY);
        if (fd_ < 0) return false;
        termios t{};
        ::tcgetattr(fd_, &t);
        ::cfmakeraw(&t);
        ::cfsetspeed(&t, B9600);
        t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB);
        t.c_cflag |= (settings.dataBits == 7 ? CS7 : CS8) |
                     (settings.parity == Parity::Even ? PARENB : 0) |
                     (settings.stopBits == 2 ? CSTOPB : 0);
        ::tcsetattr(fd_, TCSANOW, &t);
        // What an earlier run left unread is not this run's answer.
        ::tcflush(fd_, TCIOFLUSH);
        return true;
    }
    bool writeByte(std::uint8_t byte) override { return fd_ >= 0 && ::write(fd_, &byte, 1) == 1; }
    bool drain() override { return fd_ >= 0 && ::tcdrain(fd_) == 0; }
    int bytesWaiting() override {
        int waiting = 0;
        return fd_ >= 0 && ::ioctl(fd_, FIONREAD, &waiting) == 0 ? waiting : -1;
    }
    bool readByte(std::uint8_t& byte) override { return fd_ >= 0 && ::read(fd_, &byte, 1) == 1; }
    void close() override {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    std::vector<LineSettings> asked;

private:
    int fd_ = -1;
};

}  // namespace signcast::testing
