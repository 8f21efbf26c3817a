/*
 * Tests the TCP link against real loopback sockets, with a thread playing the sign where one has
 * to accept, read or answer. A Listener supplies a free port, TcpFixture points the settings at
 * it, and the test then sends or asks through Links or, in one case, through TcpLink itself.
 * Threads are joined before their results are read. The sign's side reads until the link closes,
 * so a link that failed to close would hang the test.
 */
#include "transport/tcp_link.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "support/links_fixture.h"

namespace signcast::testing {
namespace {

// A listening socket on a free loopback port; it accepts only when the test says so.
class Listener {
public:
    // The address keeps port 0, which lets the system pick a free port; getsockname then tells
    // which one it was. Tests that run side by side therefore do not collide.
    explicit Listener(int backlog = 4) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), size);
        ::listen(fd_, backlog);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
    }
    ~Listener() { closeNow(); }
    int port() const { return port_; }
    // Blocks until a connection arrives. Connections are completed by the system up to the
    // backlog, so a link can connect before this is called.
    int accept() { return ::accept(fd_, nullptr, nullptr); }
    // May be called more than once: the descriptor is set to -1, so the destructor does not close
    // a number that has since been given to another socket.
    void closeNow() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

// Returns when the other end closes or the read fails, so it also serves to keep a connection open
// until the link is finished with it.
std::string readAll(int fd) {
    std::string got;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        got.append(buffer, static_cast<std::size_t>(n));
    return got;
}

struct TcpFixture : LinksFixture {
    // The short timeouts that some tests pass keep them quick. Tests may still change `settings`
    // after construction, and the next send uses the new values.
    explicit TcpFixture(int port, int timeoutMs = 2000) {
        settings.ipAddress = "127.0.0.1";
        settings.ipPort = port;
        settings.ipTimeout = timeoutMs;
        make();
    }
};

TEST(TcpLink, SendsTheWholeTransmissionBehindTheSyncBytes) {
    Listener listener;
    std::string received;
    std::thread sign([&] {
        int connection = listener.accept();
        received = readAll(connection);
        ::close(connection);
    });
    TcpFixture f(listener.port());
    std::vector<std::uint8_t> transmission(5000);
    // Runs from 1 to 250 and starts over, so no byte is zero and the five synchronisation bytes
    // stand out. 5000 bytes are also more than one read of 4096 can return.
    for (std::size_t i = 0; i < transmission.size(); ++i)
        transmission[i] = static_cast<std::uint8_t>(1 + i % 250);
    EXPECT_EQ(f.links->send(transmission), SendStatus::Sent);
    // `received` belongs to the thread until this join and may only be read after it.
    sign.join();
    const std::string expected(transmission.begin(), transmission.end());
    EXPECT_EQ(received, std::string(5, '\0') + expected);
    EXPECT_EQ(f.dir.read("out.txt"), expected);
    EXPECT_TRUE(f.ui.boxes.empty());
    EXPECT_TRUE(f.events.empty());  // no serial port, no USB
}

// A sign that hung up before the bytes arrived ends the connection as one that took them all does;
// the link must not call that sent.
TEST(TcpLink, ASignThatHungUpBeforeTheBytesArrivedDidNotTakeThem) {
    Listener listener;
    TcpFixture f(listener.port());
    // Uses the link directly, because the sign has to hang up between the connect and the first
    // byte, a moment that a send through Links leaves no room for.
    LinkContext context{f.dir.path(), f.settings, f.reports, f.sleeper};
    TcpLink link(context);
    ASSERT_TRUE(link.open());
    ::close(listener.accept());
    link.sendBytes(std::vector<std::uint8_t>(300, 'A'));
    // SignConfirms makes the close check that the sign took the bytes. Writing them raised no
    // error here, so the failure only shows at this point.
    EXPECT_FALSE(link.close(TcpLink::Ending::SignConfirms));
    ASSERT_EQ(f.ui.boxes.size(), 1u);
    EXPECT_EQ(f.ui.boxes[0].caption, "Error # 4");
}

TEST(TcpLink, ClosedPortIsErrorFourOnceAndLeavesOutTxt) {
    int port;
    {
        // The listener is closed at the end of this block, so its port number is one on which
        // nothing listens and the connect is refused.
        Listener gone;
        port = gone.port();
    }
    // Both kinds of protocol must fail over TCP alone, without falling back to a serial port or
    // USB.
    for (int protocol : {1, 4}) {
        TcpFixture f(port);
        f.settings.protocol = protocol;
        EXPECT_EQ(f.links->send(std::vector<std::uint8_t>(10, 'A')), SendStatus::Failed);
        ASSERT_EQ(f.ui.boxes.size(), 1u);
        EXPECT_EQ(f.ui.boxes[0].text, "Check communication port\n127.0.0.1 " +
                                          std::to_string(port) + "; (" +
                                          std::to_string(ECONNREFUSED) + ": Connection refused)");
        EXPECT_FALSE(f.outTxtExists());
        EXPECT_TRUE(f.events.empty());
    }
}

// IPAddress=::1, as `init --ip [::1]:PORT` writes it, reaches a sign listening on IPv6 loopback.
TEST(TcpLink, ReachesASignOnIpv6Loopback) {
    const int fd = ::socket(AF_INET6, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    address.sin6_addr = in6addr_loopback;
    socklen_t size = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0) {
        ::close(fd);
        // A machine without IPv6 cannot run this test, so it is skipped and not failed.
        GTEST_SKIP() << "no IPv6 loopback on this machine";
    }
    ASSERT_EQ(::listen(fd, 1), 0);
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size), 0);
    TcpFixture f(ntohs(address.sin6_port));
    f.settings.ipAddress = "::1";
    std::string received;
    std::thread sign([&] {
        const int connection = ::accept(fd, nullptr, nullptr);
        received = readAll(connection);
        ::close(connection);
    });
    EXPECT_EQ(f.links->send(std::vector<std::uint8_t>(10, 'A')), SendStatus::Sent);
    sign.join();
    ::close(fd);
    // Looks at the end only, since the synchronisation bytes come first.
    EXPECT_TRUE(received.ends_with(std::string(10, 'A')));
    EXPECT_TRUE(f.ui.boxes.empty());
}

TEST(TcpLink, UnspecifiedOrUnknownAddressFailsAtConnect) {
    // Names ending in .invalid are reserved and do not resolve. The box shows the address as
    // typed; the reason behind "; (" is left open because it differs from case to case.
    for (const char* address : {"0.0.0.0", "::", "no-such-host.invalid"}) {
        TcpFixture f(3001);
        f.settings.ipAddress = address;
        EXPECT_EQ(f.links->send(std::vector<std::uint8_t>(10, 'A')), SendStatus::Failed);
        ASSERT_EQ(f.ui.boxes.size(), 1u) << address;
        EXPECT_NE(f.ui.boxes[0].text.find(std::string(address) + " 3001; ("), std::string::npos);
    }
}

TEST(TcpLink, SignThatNeverAnswersTimesOutWithoutABox) {
    // The system completes the connection without an accept(), so it is the wait for an answer
    // that runs out after 100 ms. A sign that stays silent when asked is not an error worth a box.
    Listener neverAccepts;
    TcpFixture f(neverAccepts.port(), 100);
    int port = 0;
    EXPECT_EQ(f.ask(port), 0u);
    EXPECT_TRUE(f.ui.boxes.empty());
}

TEST(TcpLink, ConnectIsBoundedByTheTimeOutWhenTheBacklogIsFull) {
    Listener full(0);
    TcpFixture first(full.port(), 100);
    // Fill the accept queue with connections nobody accepts; a later connect then waits.
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(full.port()));
        // 50 ms, so that a filler finding the queue full gives up quickly. The connect results are
        // ignored because some fillers are expected to fail.
        timeval brief{0, 50000};
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &brief, sizeof brief);
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        fillers.push_back(fd);
    }
    EXPECT_EQ(first.links->send(std::vector<std::uint8_t>(10, 'A')), SendStatus::Failed);
    ASSERT_EQ(first.ui.boxes.size(), 1u);
    EXPECT_NE(first.ui.boxes[0].text.find("; ("), std::string::npos);
    // The fillers stay open until the send is over; closed earlier, they could make room in the
    // queue.
    for (int fd : fillers) ::close(fd);
}

TEST(TcpLink, ReplyWithoutEotIsNoAnswerAndIsBounded) {
    Listener listener;
    std::thread chatty([&] {
        int connection = listener.accept();
        // 300 bytes without the closing 0x04: ask() has to stop by itself and count this as no
        // answer.
        std::string noise(300, 'E');
        ::send(connection, noise.data(), noise.size(), MSG_NOSIGNAL);
        readAll(connection);
        ::close(connection);
    });
    TcpFixture f(listener.port());
    int port = 0;
    EXPECT_EQ(f.ask(port), 0u);
    chatty.join();
    EXPECT_TRUE(f.ui.boxes.empty());
}

TEST(TcpLink, PeerThatNeverStopsSendingCannotHoldTheClose) {
    Listener listener;
    std::thread flood([&] {
        int connection = listener.accept();
        std::string noise(1024, 'x');
        // Ends when the link closes its side. MSG_NOSIGNAL turns that into an error result;
        // without it the signal would end the whole test program.
        while (::send(connection, noise.data(), noise.size(), MSG_NOSIGNAL) > 0) {
        }
        ::close(connection);
    });
    // With a minute allowed, a close that waited for the peer to fall silent would hold the test
    // up noticeably.
    TcpFixture f(listener.port(), 60000);
    EXPECT_EQ(f.links->send(std::vector<std::uint8_t>(10, 'A')), SendStatus::Sent);
    listener.closeNow();
    flood.join();
}

TEST(TcpLink, AnswerEndsAtEot) {
    Listener listener;
    std::thread sign([&] {
        int connection = listener.accept();
        // Waits for 13 bytes of the question before answering, so the answer cannot overtake it.
        std::string question(13, '\0');
        ::recv(connection, question.data(), question.size(), MSG_WAITALL);
        std::string answer =
            "\x01Z00\x02"
            "E\"01RGB1\x03"
            "0000\x04"
            "trailing";
        ::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
        readAll(connection);
        ::close(connection);
    });
    TcpFixture f(listener.port());
    Reply reply;
    int port = 0;
    // The answer is 5 bytes up to \x02, 8 of text, \x03, four zeros as digits and \x04, which
    // makes 19. The 0x04 is therefore at index 18, and "trailing" is not counted.
    EXPECT_EQ(f.links->ask(port, kQuestion, reply), 19u);
    sign.join();
    EXPECT_EQ(reply.bytes[18], 0x04);
    EXPECT_TRUE(f.ui.boxes.empty());
}

}  // namespace
}  // namespace signcast::testing
