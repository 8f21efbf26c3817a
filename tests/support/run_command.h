#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace signcast::testing {

struct CommandResult {
    int status = -1;  // the exit status, or -1 when the program did not exit by itself
    std::string out;
};

// Runs a shell command line and collects what it writes to stdout.
inline CommandResult runCommand(const std::string& commandLine) {
    CommandResult r;
    std::FILE* pipe = ::popen(commandLine.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> chunk;
    while (std::size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe))
        r.out.append(chunk.data(), n);
    int status = ::pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// TEXT in single quotes for the shell, whatever it holds.
inline std::string shellQuoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace signcast::testing
