// Serial devices the serial library refuses, opened with plain termios: a pseudo-terminal carries
// bytes both ways, and a device that cannot be opened gives the system's reason.

#include "transport/termios_serial_port.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "transport/machine_serial_port.h"

namespace signcast {
namespace {

// The master side of a new pseudo-terminal and the name of its device.
struct Pty {
    // Stays -1 when no pseudo-terminal could be had, and the destructor then closes nothing.
    int master = -1;
    std::string device;
    // The device is named only once access is granted and the lock released, since it cannot be
    // opened before that. If a step fails the name stays empty, which the test checks first.
    Pty() {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0)
            device = ::ptsname(master);
    }
    ~Pty() {
        if (master >= 0) ::close(master);
    }
    // Collects bytes until none comes for 200 ms or a read fails, so a call that ends in silence
    // costs at least that wait.
    std::string readAll() {
        std::string got;
        char c;
        pollfd ready{master, POLLIN, 0};
        while (::poll(&ready, 1, 200) == 1 && ::read(master, &c, 1) == 1) got += c;
        return got;
    }
};

TEST(TermiosSerialPort, APseudoTerminalCarriesBytesBothWays) {
    Pty pty;
    ASSERT_FALSE(pty.device.empty());
    // Both ports take turns on the same pseudo-terminal, so each pass must read all it wrote and
    // close its port before the next opens the device.
    for (SerialPort* port : {static_cast<SerialPort*>(new TermiosSerialPort),
                             static_cast<SerialPort*>(new MachineSerialPort)}) {
        std::unique_ptr<SerialPort> owned(port);
        ASSERT_TRUE(port->open(pty.device, lineSettingsFor(1))) << port->openFailure();
        for (std::uint8_t b : {std::uint8_t{0xAA}, std::uint8_t{'Z'}, std::uint8_t{0x00}}) {
            ASSERT_TRUE(port->writeByte(b));
            ASSERT_TRUE(port->drain());
        }
        // The length 3 is given because the text would otherwise end at its zero byte.
        EXPECT_EQ(pty.readAll(), std::string("\xAA"
                                             "Z\0",
                                             3));
        ASSERT_EQ(::write(pty.master, "E\"ok", 4), 4);
        // Bytes written to the master may take a moment to show up, so this polls up to 100 times,
        // 2 ms apart, before the count is asserted.
        for (int tries = 0; tries < 100 && port->bytesWaiting() < 4; ++tries) ::usleep(2000);
        ASSERT_EQ(port->bytesWaiting(), 4);
        std::string reply;
        std::uint8_t b;
        while (port->bytesWaiting() > 0 && port->readByte(b)) reply += static_cast<char>(b);
        EXPECT_EQ(reply, "E\"ok");
        port->close();
        EXPECT_FALSE(port->writeByte(1));
    }
}

TEST(TermiosSerialPort, AFailedOpenGivesTheSystemsReason) {
    struct Case {
        const char* device;
        int error;
    };
    // The first path does not exist. The second opens but is no terminal, so it is the line
    // settings that fail there.
    for (const Case& c :
         {Case{"/dev/signcast-no-such-device", ENOENT}, Case{"/dev/null", ENOTTY}}) {
        TermiosSerialPort termios;
        EXPECT_FALSE(termios.open(c.device, lineSettingsFor(4))) << c.device;
        EXPECT_EQ(termios.openFailure(), std::strerror(c.error)) << c.device;
        MachineSerialPort machine;
        EXPECT_FALSE(machine.open(c.device, lineSettingsFor(4))) << c.device;
        EXPECT_EQ(machine.openFailure(), std::strerror(c.error)) << c.device;
        EXPECT_EQ(machine.bytesWaiting(), -1);
    }
}

}  // namespace
}  // namespace signcast
