#include "transport/termios_serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "transport/libserialport_serial_port.h"

namespace signcast {
namespace {

// Unix 98 pseudo-terminal slaves have majors 136 to 143 on Linux.
bool isPseudoTerminal(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) return false;
    const unsigned int kind = major(st.st_rdev);
    return kind >= 136 && kind <= 143;
}

// Raw bytes at the sign's speed, framing and parity; no echo, no line editing, no flow control,
// and the modem lines ignored, as a sign's three-wire cable has none.
bool configure(int fd, const LineSettings& settings) {
    termios t{};
    if (::tcgetattr(fd, &t) != 0) return false;
    ::cfmakeraw(&t);
    speed_t speed = B9600;
    switch (settings.baud) {
        case 1200:
            speed = B1200;
            break;
        case 2400:
            speed = B2400;
            break;
        case 4800:
            speed = B4800;
            break;
        case 19200:
            speed = B19200;
            break;
        case 38400:
            speed = B38400;
            break;
        default:
            break;
    }
    ::cfsetspeed(&t, speed);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    t.c_cflag |= static_cast<tcflag_t>(CLOCAL | CREAD) | (settings.dataBits == 7 ? CS7 : CS8) |
                 (settings.parity == Parity::Even ? PARENB : 0) |
                 (settings.stopBits == 2 ? CSTOPB : 0);
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    if (::tcsetattr(fd, TCSANOW, &t) == 0) return true;
    // A pseudo-terminal has no line to frame: the kernel keeps 8 bits without parity whatever is
    // asked, and the C library reports that as EINVAL. Its bytes pass unchanged, so that is no
    // failure there.
    return errno == EINVAL && isPseudoTerminal(fd);
}

}  // namespace

bool TermiosSerialPort::open(std::string_view device, const LineSettings& settings) {
    close();
    failure_.clear();
    // Non-blocking so that a line waiting for carrier does not hold the open; writes block again.
    fd_ = ::open(std::string(device).c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ >= 0 && ::isatty(fd_) == 0) errno = ENOTTY;
    const bool ok = fd_ >= 0 && ::isatty(fd_) == 1 && configure(fd_, settings) &&
                    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK) == 0;
    if (!ok) {
        failure_ = std::strerror(errno);
        close();
        return false;
    }
    // What an earlier run left unread is not this run's answer.
    ::tcflush(fd_, TCIOFLUSH);
    return true;
}

bool TermiosSerialPort::writeByte(std::uint8_t byte) {
    if (fd_ < 0) return false;
    // A byte the driver cannot take within the write time-out counts as a failure, as it does
    // through the serial library.
    pollfd ready{fd_, POLLOUT, 0};
    for (;;) {
        const int got =
            ::poll(&ready, 1, static_cast<int>(LibserialportSerialPort::kWriteTimeoutMs));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 || (ready.revents & POLLOUT) == 0) return false;
        const ssize_t written = ::write(fd_, &byte, 1);
        if (written < 0 && errno == EINTR) continue;
        return written == 1;
    }
}

bool TermiosSerialPort::drain() {
    if (fd_ < 0) return false;
    while (::tcdrain(fd_) != 0)
        if (errno != EINTR) return false;
    return true;
}

int TermiosSerialPort::bytesWaiting() {
    int waiting = 0;
    return fd_ >= 0 && ::ioctl(fd_, FIONREAD, &waiting) == 0 ? waiting : -1;
}

bool TermiosSerialPort::readByte(std::uint8_t& byte) {
    return fd_ >= 0 && ::read(fd_, &byte, 1) == 1;
}

void TermiosSerialPort::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace signcast
