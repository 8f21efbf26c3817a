// signsim: a virtual sign on TCP and, optionally, on a serial line, for trying the editor and for
// the end-to-end tests.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/profile_file.h"
#include "protocol/protocol_level.h"
#include "recording.h"
#include "settings/settings.h"
#include "sign_state.h"

namespace signsim {
namespace {

constexpr const char* kUsage =
    "Usage: signsim [--host ADDR] [--port N] [--serial DEVICE | --pty]\n"
    "               [--signature SIG | --profile FILE] [--state FILE] [--record FILE.gif]\n"
    "Listens on TCP (127.0.0.1:3001 by default; port 0 takes any free port) and prints\n"
    "\"listening tcp ADDR:PORT\"; --serial also serves a serial device, --pty a new\n"
    "pseudo-terminal whose device it prints (\"listening serial DEVICE\"). --state rewrites FILE\n"
    "with the sign's state as JSON after every transmission, --record FILE.gif with one loop of\n"
    "what the sign runs (it needs --profile, and the font files beside the profile).\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Exit status: 1 when it cannot listen or open the serial line; 2 when the command line is "
    "wrong.\n";

constexpr int kUsageStatus = 2;

struct Options {
    std::string host = "127.0.0.1";
    int port = 3001;
    std::string serial;
    bool pty = false;
    signcast::SignModel model;
    std::string stateFile;
    std::string record;
    signcast::PlayerSign face;         // from --profile, for --record
    std::filesystem::path fontFolder;  // the profile's folder
    bool profiled = false;
};

// Nothing when the command line is wrong; `wrong` then names the argument at fault.
std::optional<Options> parse(int argc, char** argv, std::string& wrong) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--pty") {
            o.pty = true;
            continue;
        }
        const bool known = arg == "--host" || arg == "--port" || arg == "--serial" ||
                           arg == "--signature" || arg == "--profile" || arg == "--state" ||
                           arg == "--record";
        wrong = std::string(arg);
        if (!known) return std::nullopt;
        if (i + 1 >= argc) {
            wrong += " without its value";
            return std::nullopt;
        }
        std::string value = argv[++i];
        wrong += " " + value;
        if (arg == "--host") {
            o.host = value;
        } else if (arg == "--port") {
            char* end = nullptr;
            long port = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || port < 0 || port > 65535) return std::nullopt;
            o.port = static_cast<int>(port);
        } else if (arg == "--serial") {
            o.serial = value;
        } else if (arg == "--signature") {
            o.model.signature = value.substr(0, 9);
        } else if (arg == "--profile") {
            auto profile = signcast::ProfileFile::open(value);
            if (!profile.exists()) {
                wrong += " (no such file)";
                return std::nullopt;
            }
            o.model.signature = profile.readString("Display", "Signature", o.model.signature, 10);
            const int protocol = profile.readInt("Display", "Protocol", 1);
            o.model.reading.level = signcast::protocolLevelFor(protocol);
            // Modes and speeds change every eight lines on the eight-line protocol.
            o.model.reading.pageLines =
                signcast::isEightLineProtocol(protocol)
                    ? 8
                    : signcast::linesPerPageFor(protocol, profile.readInt("Display", "Yres", 8));
            o.face = {profile.readInt("Display", "Xres", 80), profile.readInt("Display", "Yres", 7),
                      std::max(1, profile.readInt("Display", "Number of lines", 1)), protocol,
                      o.model};
            o.fontFolder = std::filesystem::absolute(value).parent_path();
            o.profiled = true;
        } else if (arg == "--record") {
            o.record = value;
        } else {
            o.stateFile = value;
        }
    }
    if (o.pty && !o.serial.empty()) {
        wrong = "--pty and --serial together";
        return std::nullopt;
    }
    if (!o.record.empty() && !o.profiled) {
        wrong = "--record without --profile";
        return std::nullopt;
    }
    return o;
}

void logLine(const std::string& line) { std::fprintf(stderr, "signsim: %s\n", line.c_str()); }

// Raw bytes, no echo, no line editing: what a sign's serial line is.
bool makeRaw(int fd) {
    termios t{};
    if (::tcgetattr(fd, &t) != 0) return false;
    ::cfmakeraw(&t);
    ::cfsetspeed(&t, B9600);
    return ::tcsetattr(fd, TCSANOW, &t) == 0;
}

int listenTcp(const Options& o) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(o.port));
    socklen_t size = sizeof address;
    if (::inet_pton(AF_INET, o.host.c_str(), &address.sin_addr) != 1 ||
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd, 8) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        logLine("cannot listen on " + o.host + ":" + std::to_string(o.port) + ": " +
                std::strerror(errno));
        std::exit(1);
    }
    std::printf("listening tcp %s:%d\n", o.host.c_str(), ntohs(address.sin_port));
    return fd;
}

// The serial side: the device itself, or the master of a new pseudo-terminal. For a pty the
// slave stays open here too, so that the editor closing its end does not hang up the line.
int openSerial(const Options& o, int& keepOpen) {
    int fd = -1;
    std::string device = o.serial;
    if (o.pty) {
        fd = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (fd < 0 || ::grantpt(fd) != 0 || ::unlockpt(fd) != 0) return -1;
        device = ::ptsname(fd);
        keepOpen = ::open(device.c_str(), O_RDWR | O_NOCTTY);
        if (keepOpen < 0 || !makeRaw(keepOpen)) return -1;
    } else {
        fd = ::open(device.c_str(), O_RDWR | O_NOCTTY);
        if (fd < 0 || !makeRaw(fd)) return -1;
    }
    std::printf("listening serial %s\n", device.c_str());
    return fd;
}

void writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        ssize_t n = ::send(fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
        if (n < 0 && errno == ENOTSOCK) n = ::write(fd, bytes.data() + at, bytes.size() - at);
        if (n <= 0) return;
        at += static_cast<std::size_t>(n);
    }
}

void saveState(const signcast::SignMemory& sign, const std::string& file) {
    if (file.empty()) return;
    const std::string temporary = file + ".tmp";
    std::ofstream(temporary) << stateJson(sign).dump(2) << '\n';
    std::filesystem::rename(temporary, file);
}

struct Link {
    int fd;
    std::unique_ptr<signcast::TransmissionReader> reader;
};

int serve(const Options& o) {
    signcast::SignMemory sign(o.model, logLine);
    std::optional<Recorder> recorder;
    if (!o.record.empty()) recorder.emplace(o.face, o.fontFolder);
    std::vector<Link> links;
    int listener = listenTcp(o);
    int keepOpen = -1;
    int serial = -1;
    if (o.pty || !o.serial.empty()) {
        serial = openSerial(o, keepOpen);
        if (serial < 0) {
            logLine("cannot open the serial line: " + std::string(std::strerror(errno)));
            return 1;
        }
        links.push_back({serial, std::make_unique<signcast::TransmissionReader>(sign, logLine)});
    }
    std::fflush(stdout);
    saveState(sign, o.stateFile);

    std::vector<std::uint8_t> buffer(4096);
    for (;;) {
        std::vector<pollfd> ready{{listener, POLLIN, 0}};
        for (const Link& l : links) ready.push_back({l.fd, POLLIN, 0});
        if (::poll(ready.data(), ready.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return 1;
        }
        if (ready[0].revents & POLLIN) {
            int connection = ::accept(listener, nullptr, nullptr);
            if (connection >= 0)
                links.push_back(
                    {connection, std::make_unique<signcast::TransmissionReader>(sign, logLine)});
        }
        for (std::size_t i = 1; i < ready.size(); ++i) {
            if (ready[i].revents == 0) continue;
            Link& link = links[i - 1];
            ssize_t got = ::read(link.fd, buffer.data(), buffer.size());
            if (got > 0) {
                const int before = sign.transmissions();
                writeAll(link.fd,
                         link.reader->feed({buffer.data(), static_cast<std::size_t>(got)}));
                if (sign.transmissions() != before) {
                    saveState(sign, o.stateFile);
                    if (recorder && !recorder->record(sign, o.record))
                        logLine("cannot write " + o.record);
                }
            } else if (link.fd != serial) {
                link.reader->end();
                ::close(link.fd);
                link.fd = -1;
            }
        }
        std::erase_if(links, [](const Link& l) { return l.fd < 0; });
    }
}

}  // namespace
}  // namespace signsim

int main(int argc, char** argv) {
    const std::string_view first = argc > 1 ? argv[1] : "";
    if (first == "--help" || first == "-h") {
        std::fputs(signsim::kUsage, stdout);
        return 0;
    }
    if (first == "--version") {
        std::printf("signsim %s\n", SIGNCAST_VERSION);
        return 0;
    }
    std::string wrong;
    auto options = signsim::parse(argc, argv, wrong);
    if (!options) {
        std::fprintf(stderr,
                     "signsim: wrong argument: %s\nTry 'signsim --help' for more information.\n",
                     wrong.c_str());
        return signsim::kUsageStatus;
    }
    return signsim::serve(*options);
}
