#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

namespace signcast::testing {

// signsim in its own process; what it printed tells where it listens.
class Signsim {
public:
    // `record`: a GIF file for --record, or empty for none.
    Signsim(const char* program, const std::filesystem::path& state,
            const std::filesystem::path& profile, const std::filesystem::path& record = {}) {
        int out[2];
        if (::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            // A test that crashes takes its sign with it.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            if (record.empty())
                ::execl(program, "signsim", "--port", "0", "--pty", "--state", state.c_str(),
                        "--profile", profile.c_str(), static_cast<char*>(nullptr));
            else
                ::execl(program, "signsim", "--port", "0", "--pty", "--state", state.c_str(),
                        "--profile", profile.c_str(), "--record", record.c_str(),
                        static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        FILE* lines = ::fdopen(out[0], "r");
        char line[256];
        while ((tcpPort == 0 || pty.empty()) && std::fgets(line, sizeof line, lines)) {
            int port = 0;
            char device[200];
            if (std::sscanf(line, "listening tcp 127.0.0.1:%d", &port) == 1) tcpPort = port;
            if (std::sscanf(line, "listening serial %199s", device) == 1) pty = device;
        }
        std::fclose(lines);
    }
    ~Signsim() { stop(); }
    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    pid_t pid() const { return pid_; }

    int tcpPort = 0;
    std::string pty;

private:
    pid_t pid_ = -1;
};

// The sign's state once it has taken `count` transmissions (null after about four seconds).
inline nlohmann::json signsimState(const std::filesystem::path& file, int count) {
    for (int tries = 0; tries < 200; ++tries) {
        std::ifstream in(file);
        nlohmann::json s = nlohmann::json::parse(in, nullptr, false);
        if (!s.is_discarded() && s["transmissions"].get<int>() >= count) return s;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
}

// The text a text file of the sign's state shows, its control codes left out.
inline std::string textOf(const nlohmann::json& file) {
    std::string text;
    for (const nlohmann::json& frame : file["frames"])
        for (const nlohmann::json& item : frame["items"])
            if (item.contains("text")) text += item["text"].get<std::string>();
    return text;
}

}  // namespace signcast::testing
