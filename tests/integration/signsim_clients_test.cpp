// signsim with clients that misbehave: one that never reads its answers, and more idle
// connections than the process has files. Every other client is still answered.

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "protocol/framing.h"
#include "support/signsim_process.h"
#include "support/temp_folder.h"

namespace signcast::testing {
namespace {

// A connection that does not wait to be accepted: a sign out of files may never accept it.
// `receiveBuffer`: the socket's receive buffer in bytes, 0 for the system's.
int connectTo(int port, int receiveBuffer = 0) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (receiveBuffer > 0)
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 &&
        errno != EINPROGRESS) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Waits up to `waits` tenths of a second for `events` on the socket.
bool waitFor(int fd, short events, int waits) {
    pollfd ready{fd, events, 0};
    for (int i = 0; i < waits; ++i)
        if (::poll(&ready, 1, 100) > 0) return (ready.revents & events) != 0;
    return false;
}

std::string question() {
    Transmission t;
    buildDetectionQuestion(t);
    return std::string(t.view());
}

// Asks the sign what it is on a new connection; its answer, or empty after about five seconds.
std::string askOnce(int port) {
    const int fd = connectTo(port);
    if (fd < 0) return {};
    const std::string q = question();
    std::string answer;
    if (waitFor(fd, POLLOUT, 20) &&
        ::send(fd, q.data(), q.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(q.size()) &&
        waitFor(fd, POLLIN, 50)) {
        char bytes[256];
        const ssize_t got = ::recv(fd, bytes, sizeof bytes, 0);
        if (got > 0) answer.assign(bytes, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return answer;
}

struct SignsimClients : ::testing::Test {
    TempFolder dir;
    Signsim sim{SIGNSIM_PATH, dir / "state.json",
                std::filesystem::path(SIGNCAST_SOURCE_DIR) / "resources/profiles/CAFE120.ini"};
};

TEST_F(SignsimClients, AClientThatNeverReadsItsAnswersHoldsUpNoOtherClient) {
    ASSERT_GT(sim.tcpPort, 0);
    ASSERT_FALSE(askOnce(sim.tcpPort).empty());
    const int greedy = connectTo(sim.tcpPort, 1);
    ASSERT_GE(greedy, 0);
    ASSERT_TRUE(waitFor(greedy, POLLOUT, 20));
    // Questions until the sign stops taking them (its answers are not read), then a question
    // from another client, a few times over: the sign may only be slow to read at first.
    std::string many;
    for (int i = 0; i < 4096; ++i) many += question();
    std::size_t sent = 0;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        while (sent < 64u * 1024 * 1024) {
            const ssize_t n = ::send(greedy, many.data(), many.size(), MSG_NOSIGNAL);
            if (n > 0) sent += static_cast<std::size_t>(n);
            if (n <= 0 && (errno != EAGAIN || !waitFor(greedy, POLLOUT, 20))) break;
        }
        EXPECT_FALSE(askOnce(sim.tcpPort).empty());
    }
    ::close(greedy);
}

TEST_F(SignsimClients, MoreIdleConnectionsThanFilesLeaveTheSignAnsweringNewClients) {
    ASSERT_GT(sim.tcpPort, 0);
    const rlimit files{64, 64};
    ASSERT_EQ(::prlimit(sim.pid(), RLIMIT_NOFILE, &files, nullptr), 0);
    // Each taken in turn, as far as the sign takes them.
    std::vector<int> idle;
    for (int i = 0; i < 68; ++i) {
        idle.push_back(connectTo(sim.tcpPort));
        waitFor(idle.back(), POLLOUT, 20);
    }
    EXPECT_FALSE(askOnce(sim.tcpPort).empty());
    for (int fd : idle)
        if (fd >= 0) ::close(fd);
}

}  // namespace
}  // namespace signcast::testing
