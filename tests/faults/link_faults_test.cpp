// Signs that misbehave on the link: a TCP sign that hangs up at once, one that never answers, one
// that floods its reply, one that resets the connection mid-transmission, and a serial device that
// disappears mid-send. Each time the user gets a clear report, nothing is sent twice, and every
// message file and the message being edited stay as they were. How long the waits take is for a
// benchmark; these tests bound them only loosely, to catch a hang.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "protocol/send_operations.h"
#include "protocol/sign_search.h"
#include "support/fake_links.h"
#include "support/pty_serial_port.h"
#include "support/store_fixture.h"
#include "support/tcp_sign.h"

namespace signcast::testing {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kIpTimeoutMs = 300;

// Pauses a tenth as long: the pty answers at once, and the pacing is not what these tests are
// about.
class ShortSleeper final : public Sleeper {
public:
    void pauseMs(int ms) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms / 10));
    }
};

// Reads from a connection until EOT has arrived; false when the peer closed first.
bool readUntilEot(int socket) {
    std::uint8_t byte = 0;
    while (::recv(socket, &byte, 1, 0) == 1)
        if (byte == 0x04) return true;
    return false;
}

// A workspace of the tri-colour two-line sign with three messages (one of them off), the links
// and the send operations over them.
struct LinkFaults : StoreFixture {
    LinkEvents events;
    FakeUsbPipes usb{events};
    PtySerialPort serial;
    ShortSleeper sleeper;
    LinkConfig config;
    TransportObject transport;
    FixedClock clock{{2024, 3, 7, 9, 5, 0, 4}};
    std::unique_ptr<Links> links;
    std::vector<std::string> filesBefore;

    LinkFaults() {
        const std::string long_(600, 'L');
        const std::string texts[] = {"FIRST " + long_, "OFF", "THIRD " + long_};
        for (int n = 0; n < 3; ++n) {
            setText(texts[n]);
            buffer->lineTables.messageOff() = n == 1;
            files->saveMessage(*buffer, n);
        }
        for (int n = 0; n < 3; ++n) filesBefore.push_back(dir.read("msg" + std::to_string(n)));
        settings.comPort = 1;
        settings.ipTimeout = kIpTimeoutMs;
        transport.portNumber = 1;
        transport.signFound = true;
    }
    void overTcp(int port) {
        settings.ipAddress = "127.0.0.1";
        settings.ipPort = port;
    }
    Links& connect() {
        links = std::make_unique<Links>(dir.path(), settings, config, reports,
                                        LinkDevices{serial, usb, sleeper});
        return *links;
    }
    SendResult sendAll() {
        SendOperations ops({settings, *buffer, *files, reports, transport, *links, clock});
        buffer->currentMessage = 2;
        files->loadMessage(*buffer, 2);
        return ops.sendAllSequence(EditedMessage::AlreadySaved);
    }
    // No message file changed, and the buffer holds the message it held before the send.
    void expectNothingLost() {
        for (int n = 0; n < 3; ++n)
            EXPECT_EQ(dir.read("msg" + std::to_string(n)), filesBefore[static_cast<std::size_t>(n)])
                << "message " << n;
        EXPECT_EQ(buffer->currentMessage, 2);
        EXPECT_EQ(std::string(buffer->text.chars.begin(), buffer->text.chars.begin() + 6),
                  "THIRD ");
    }
    int boxesCaptioned(std::string_view caption) const {
        int count = 0;
        for (const MessageBox& box : ui.boxes) count += box.caption == caption;
        return count;
    }
};

// A wait ten times the time-out is a hang, whatever the load on the machine.
void expectNoHang(Clock::time_point start) {
    const auto waited =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    EXPECT_LT(waited, 10 * kIpTimeoutMs) << "the editor hung";
}

// The detection question behind the five synchronisation bytes.
const std::string kQuestion = std::string(5, '\0') +
                              "\x01Z00\x02"
                              "F\"\x04";

TEST(TcpSignFaults, ASignThatHangsUpAtOnceIsNotFoundAndASendToItFails) {
    TcpSign sign([](int, const std::atomic<bool>&) {});
    LinkFaults f;
    f.overTcp(sign.port);
    f.connect();

    EXPECT_FALSE(searchSign(*f.links, f.transport, f.reports).found);
    // One box, from the link that saw the connection end: the search adds none.
    EXPECT_EQ(f.ui.boxes.size(), 1u);

    f.ui.boxes.clear();
    f.transport.signFound = true;
    const SendResult sent = f.sendAll();
    EXPECT_EQ(sent.outcome, SendOutcome::LinkFailed);
    EXPECT_EQ(f.boxesCaptioned("Error # 4"), 1);  // "Check communication port"
    EXPECT_EQ(f.ui.boxes.size(), 1u);             // and no "all sent" box
    f.expectNothingLost();
}

// The sign takes the connection into its backlog and never says a word.
TEST(TcpSignFaults, ASilentSignIsAskedOnceAndReportedNotConnected) {
    TcpSign sign(nullptr, false);
    LinkFaults f;
    f.overTcp(sign.port);
    f.connect();

    const auto start = Clock::now();
    EXPECT_FALSE(searchSign(*f.links, f.transport, f.reports).found);
    expectNoHang(start);
    EXPECT_EQ(f.boxesCaptioned("Error # 1"), 1);  // "Display not connected"
    EXPECT_EQ(f.ui.boxes.size(), 1u);
    // The question went out once, on one connection.
    EXPECT_EQ(sign.backlog(), std::vector<std::string>{kQuestion});
}

TEST(TcpSignFaults, TenMegabytesWithoutEotAreCutOffAndTheSignIsNotFound) {
    TcpSign sign([](int connection, const std::atomic<bool>& stopping) {
        if (!readUntilEot(connection)) return;
        std::vector<std::uint8_t> chunk(64 * 1024, 'E');
        chunk[1] = '"';  // looks like the answer, but never ends
        for (std::size_t sent = 0; sent < 10u << 20 && !stopping;) {
            const ssize_t n = ::send(connection, chunk.data(), chunk.size(), MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<std::size_t>(n);
        }
    });
    LinkFaults f;
    f.overTcp(sign.port);
    f.connect();

    const auto start = Clock::now();
    EXPECT_FALSE(searchSign(*f.links, f.transport, f.reports).found);
    expectNoHang(start);
    EXPECT_EQ(f.boxesCaptioned("Error # 1"), 1);
    EXPECT_EQ(f.ui.boxes.size(), 1u);
    EXPECT_FALSE(f.transport.signFound);
    EXPECT_EQ(sign.connections, 1);
}

// A sign that answers the question with junk, one byte at a time, each just inside the time-out.
// The whole reply is due within the time-out, so the search stops long before the junk would
// have filled the reply.
TEST(TcpSignFaults, ASignThatTricklesJunkIsGivenOneTimeOutForItsWholeReply) {
    std::atomic<int> trickled = 0;
    TcpSign sign([&](int connection, const std::atomic<bool>& stopping) {
        if (!readUntilEot(connection)) return;
        const std::uint8_t junk = 'x';
        while (!stopping && ::send(connection, &junk, 1, MSG_NOSIGNAL) == 1) {
            ++trickled;
            std::this_thread::sleep_for(std::chrono::milliseconds(kIpTimeoutMs / 3));
        }
    });
    LinkFaults f;
    f.overTcp(sign.port);
    f.connect();

    EXPECT_FALSE(searchSign(*f.links, f.transport, f.reports).found);
    EXPECT_EQ(f.boxesCaptioned("Error # 1"), 1);
    // A time-out a byte would have let all 98 bytes of the reply through.
    EXPECT_LT(trickled.load(), 20);
}

// The user cancels while a silent sign is waited for: the search ends as one that ran out.
TEST(TcpSignFaults, CancellingTheSearchEndsItAsNoSignFound) {
    TcpSign sign(nullptr, false);
    LinkFaults f;
    f.settings.ipTimeout = 600000;  // no time-out ends this search
    f.overTcp(sign.port);
    f.connect();
    f.ui.cancelAfterWaits = 3;

    EXPECT_FALSE(searchSign(*f.links, f.transport, f.reports).found);
    EXPECT_FALSE(f.transport.signFound);
    EXPECT_EQ(f.boxesCaptioned("Error # 1"), 1);
    EXPECT_GE(f.ui.waits, 4);
}

// The user cancels while the connection waits in a sign's full backlog: the link stays quiet, and
// the search says once that the sign was not found.
TEST(TcpSignFaults, CancellingTheWaitForTheConnectionIsOneBox) {
    TcpSign sign(nullptr, false);
    std::vector<int> fillers;
    for (int i = 0; i < 16; ++i) {
        const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(sign.port));
        ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
        fillers.push_back(filler);
    }
    LinkFaults f;
    f.settings.ipTimeout = 600000;  // no time-out ends this wait
    f.overTcp(sign.port);
    f.connect();
    f.ui.cancelAfterWaits = 3;

    EXPECT_FALSE(searchSign(*f.links, f.transport, f.reports).found);
    ASSERT_EQ(f.ui.boxes.size(), 1u);
    EXPECT_EQ(f.ui.boxes[0].caption, "Error # 1");
    for (int filler : fillers) ::close(filler);
}

// A sign that takes the transmission into its network buffers and never reads it has not taken
// it: after the time-out the send fails with one box; cancelled, it fails with none.
TEST(TcpSignFaults, ASendToASignThatNeverReadsIsNeverCalledSent) {
    TcpSign sign(TcpSign::neverReads());
    for (const bool cancel : {false, true}) {
        LinkFaults f;
        f.overTcp(sign.port);
        f.connect();
        if (cancel) {
            f.settings.ipTimeout = 600000;
            f.ui.cancelAfterWaits = 3;
        }
        const SendResult sent = f.sendAll();
        EXPECT_EQ(sent.outcome, cancel ? SendOutcome::Cancelled : SendOutcome::LinkFailed);
        EXPECT_EQ(f.boxesCaptioned("Error # 4"), cancel ? 0 : 1);
        EXPECT_EQ(f.ui.boxes.size(), cancel ? 0u : 1u);  // and no "all sent" box
        f.expectNothingLost();
    }
}

TEST(TcpSignFaults, AConnectionResetMidTransmissionIsReportedOnce) {
    TcpSign sign([](int connection, const std::atomic<bool>&) {
        std::array<std::uint8_t, 300> part{};
        std::size_t got = 0;
        while (got < part.size()) {
            const ssize_t n = ::recv(connection, part.data() + got, part.size() - got, 0);
            if (n <= 0) return;
            got += static_cast<std::size_t>(n);
        }
        // Closing with a zero linger time resets the connection instead of ending it.
        const linger reset{1, 0};
        ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    });
    LinkFaults f;
    f.overTcp(sign.port);
    f.connect();

    const auto start = Clock::now();
    const SendResult sent = f.sendAll();
    expectNoHang(start);
    EXPECT_EQ(sent.outcome, SendOutcome::LinkFailed);
    EXPECT_EQ(sign.connections, 1);  // not sent again
    EXPECT_EQ(f.boxesCaptioned("Error # 4"), 1);
    EXPECT_EQ(f.ui.boxes.size(), 1u);
    f.expectNothingLost();
}

// A USB serial adapter pulled out mid-send: the sign answers the search on a pty, and its master
// side goes away after the first 200 bytes of Send All.
TEST(SerialFaults, ADeviceThatDisappearsMidSendIsReportedAndNothingIsLost) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    LinkFaults f;
    f.config.comDevices[1] = ::ptsname(master);
    f.connect();

    std::thread sign([master] {
        std::uint8_t byte = 0;
        while (::read(master, &byte, 1) == 1 && byte != 0x04) {
        }
        const std::string answer =
            "\x01Z00\x02"
            "E\"01RGB1\x03"
            "0000\x04";
        if (::write(master, answer.data(), answer.size()) < 0) return;
        std::array<std::uint8_t, 64> part{};
        for (std::size_t got = 0; got < 200;) {
            const ssize_t n = ::read(master, part.data(), part.size());
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        ::close(master);
    });
    ASSERT_TRUE(searchSign(*f.links, f.transport, f.reports).found);
    const SendResult sent = f.sendAll();
    sign.join();

    EXPECT_EQ(sent.outcome, SendOutcome::LinkFailed);
    EXPECT_EQ(f.boxesCaptioned("Error # 4"), 1);
    EXPECT_EQ(f.ui.boxes.size(), 1u);
    f.expectNothingLost();
}

}  // namespace
}  // namespace signcast::testing
