#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace signcast::testing {

// A loopback sign on a port of its own that treats every connection with `behaviour` in a thread
// of its own. `behaviour` gets the connection and the stop flag; the sign closes what is left open.
class TcpSign {
public:
    using Behaviour = std::function<void(int connection, const std::atomic<bool>& stopping)>;

    explicit TcpSign(Behaviour behaviour, bool accepts = true) : behaviour_(std::move(behaviour)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(listener_, 8) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        port = ntohs(address.sin_port);
        if (accepts) thread_ = std::thread([this] { serve(); });
    }
    ~TcpSign() {
        stopping_ = true;
        if (thread_.joinable()) thread_.join();
        ::close(listener_);
    }
    TcpSign(const TcpSign&) = delete;
    TcpSign& operator=(const TcpSign&) = delete;

    // A sign that takes every connection and then neither reads nor says a word until it is
    // stopped: a hung sign whose network side still works.
    static Behaviour neverReads() {
        return [](int, const std::atomic<bool>& stopping) {
            while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        };
    }

    // For a sign that does not accept: what each connection left waiting in its backlog sent,
    // once the other side has closed it.
    std::vector<std::string> backlog() {
        std::vector<std::string> sent;
        for (pollfd ready{listener_, POLLIN, 0}; ::poll(&ready, 1, 0) > 0;) {
            const int connection = ::accept(listener_, nullptr, nullptr);
            if (connection < 0) break;
            std::string bytes;
            char chunk[256];
            for (ssize_t n; (n = ::recv(connection, chunk, sizeof chunk, MSG_DONTWAIT)) > 0;)
                bytes.append(chunk, static_cast<std::size_t>(n));
            sent.push_back(bytes);
            ::close(connection);
        }
        return sent;
    }

    int port = 0;
    std::atomic<int> connections = 0;

private:
    void serve() {
        while (!stopping_) {
            pollfd ready{listener_, POLLIN, 0};
            if (::poll(&ready, 1, 20) <= 0) continue;
            const int connection = ::accept(listener_, nullptr, nullptr);
            if (connection < 0) continue;
            ++connections;
            behaviour_(connection, stopping_);
            ::close(connection);
        }
    }

    Behaviour behaviour_;
    int listener_ = -1;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

}  // namespace signcast::testing
