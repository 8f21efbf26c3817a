// signsim: a virtual sign on TCP and, optionally, on a serial line, for trying the editor and for
// the end-to-end tests.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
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

// main() prints this whole text to stdout for --help. The defaults it states are the initial
// values in Options, so a change there has to be made here as well.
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

// Kept apart from 1, which listenTcp() and serve() give when the TCP side or the serial line
// cannot be opened, so a calling script can tell a mistyped command from a busy port.
constexpr int kUsageStatus = 2;

// What parse() gathers and serve() runs from. An empty string means the option was not given: no
// serial device, no state file, no recording. The defaults alone already make a usable sign on the
// local machine.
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
    // Options are taken from left to right, so a repeated one overrides the earlier. Checks that
    // involve two options wait until after the loop, which lets them come in either order.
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
        // Set before the argument is judged and extended with its value below, so every early
        // return leaves a full description, such as "--port 99999". After a successful parse its
        // content means nothing.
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
            // strtol stops at the first character that is no digit, so "80x" leaves `end` on the x
            // and is refused. An empty value leaves `end` on the terminator, as a good number
            // does, and needs its own test. Port 0 passes: the system then picks a free one.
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
            // The signature so far goes in as the fallback, so the order of --signature and
            // --profile on the command line matters.
            o.model.signature = profile.readString("Display", "Signature", o.model.signature, 10);
            const int protocol = profile.readInt("Display", "Protocol", 1);
            o.model.reading.level = signcast::protocolLevelFor(protocol);
            // Modes and speeds change every eight lines on the eight-line protocol.
            o.model.reading.pageLines =
                signcast::isEightLineProtocol(protocol)
                    ? 8
                    : signcast::linesPerPageFor(protocol, profile.readInt("Display", "Yres", 8));
            // Built after the level and the page lines are set, because the face takes a copy of
            // the model as it stands here. A line count of zero or less in the profile is raised
            // to 1.
            o.face = {profile.readInt("Display", "Xres", 80), profile.readInt("Display", "Yres", 7),
                      std::max(1, profile.readInt("Display", "Number of lines", 1)), protocol,
                      o.model};
            // Made absolute first: a bare "sign.ini" has an empty parent path, while its absolute
            // form gives the current folder.
            o.fontFolder = std::filesystem::absolute(value).parent_path();
            o.profiled = true;
        } else if (arg == "--record") {
            o.record = value;
        } else {
            // Only --state is left here, because `known` has let no other name through. An option
            // added to that list needs its own branch above, or its value would end up as the
            // state file.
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

// Goes to stderr, away from the "listening" lines that a calling program reads from stdout. The
// sign and the readers are handed this same function for their own messages.
void logLine(const std::string& line) { std::fprintf(stderr, "signsim: %s\n", line.c_str()); }

// Raw bytes, no echo, no line editing: what a sign's serial line is.
bool makeRaw(int fd) {
    // The current settings are read first and then altered, so whatever cfmakeraw() and the speed
    // do not touch stays as the device had it.
    termios t{};
    if (::tcgetattr(fd, &t) != 0) return false;
    ::cfmakeraw(&t);
    ::cfsetspeed(&t, B9600);
    return ::tcsetattr(fd, TCSANOW, &t) == 0;
}

// The address to listen on, IPv4 or IPv6 ("::1", with or without brackets); false when HOST is
// neither.
bool listenAddress(const Options& o, sockaddr_storage& address, socklen_t& size) {
    std::string host = o.host;
    // Takes "[::1]" down to "::1". The size test leaves a bare "[]" alone, which then fails as an
    // address.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    // Cleared as a whole, so that the fields not set below, such as the IPv6 scope, are zero when
    // bind() reads them.
    address = {};
    auto& v4 = reinterpret_cast<sockaddr_in&>(address);
    if (::inet_pton(AF_INET, host.c_str(), &v4.sin_addr) == 1) {
        v4.sin_family = AF_INET;
        v4.sin_port = htons(static_cast<std::uint16_t>(o.port));
        size = sizeof v4;
        return true;
    }
    auto& v6 = reinterpret_cast<sockaddr_in6&>(address);
    if (::inet_pton(AF_INET6, host.c_str(), &v6.sin6_addr) == 1) {
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(static_cast<std::uint16_t>(o.port));
        size = sizeof v6;
        return true;
    }
    return false;
}

// The flags are read and written back with one added, so the others survive. serve() runs
// everything in one thread, where a single blocking call would hold up every link.
void setNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

// Returns a listening socket or ends the process with status 1, so the caller has no failure to
// handle.
int listenTcp(const Options& o) {
    const std::string where = o.host + ":" + std::to_string(o.port);
    sockaddr_storage address{};
    socklen_t size = 0;
    if (!listenAddress(o, address, size)) {
        logLine("cannot listen on " + where + ": not an IPv4 or IPv6 address");
        std::exit(1);
    }
    int fd = ::socket(address.ss_family, SOCK_STREAM, 0);
    int yes = 1;
    // The chain stops at the first call that fails, which leaves errno describing that call for
    // the message below. SO_REUSEADDR lets the simulator restart at once on a port whose old
    // connections are still winding down. getsockname() then overwrites `address` with the bound
    // one, which is where the real port comes from when 0 was asked for.
    if (fd < 0 || ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) != 0 ||
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd, 8) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        logLine("cannot listen on " + where + ": " + std::strerror(errno));
        std::exit(1);
    }
    // A connection can vanish between poll() and accept(); on a blocking listener accept() would
    // then wait for the next one.
    setNonBlocking(fd);
    if (address.ss_family == AF_INET6)
        std::printf("listening tcp [%s]:%d\n", o.host.c_str(),
                    ntohs(reinterpret_cast<sockaddr_in6&>(address).sin6_port));
    else
        std::printf("listening tcp %s:%d\n", o.host.c_str(),
                    ntohs(reinterpret_cast<sockaddr_in&>(address).sin_port));
    return fd;
}

// The serial side: the device itself, or the master of a new pseudo-terminal. For a pty the
// slave stays open here too, so that the editor closing its end does not hang up the line.
int openSerial(const Options& o, int& keepOpen) {
    // Returns the descriptor to serve, or -1 on failure. `keepOpen` is written only for a
    // pseudo-terminal. O_NOCTTY keeps the line from becoming the controlling terminal of the
    // process.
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

void saveState(const signcast::SignMemory& sign, const std::string& file) {
    if (file.empty()) return;
    // Written beside the target and then renamed over it, so a program polling the file sees
    // either the old state or the new one, never half of it. The unnamed stream is closed at the
    // end of its statement, before the rename.
    const std::string temporary = file + ".tmp";
    std::ofstream(temporary) << stateJson(sign).dump(2) << '\n';
    std::filesystem::rename(temporary, file);
}

// At most this many TCP clients at once; a new one past it takes the place of the one that has
// been quiet longest, so that idle connections can neither lock the sign away nor use up the
// process's files.
constexpr std::size_t kMaxClients = 32;

// One served line, TCP or serial. Each has its own reader, while all readers work on the one sign.
// An fd of -1 marks a link closed during this turn, to be erased at the turn's end.
struct Link {
    int fd;
    std::unique_ptr<signcast::TransmissionReader> reader;
    std::vector<std::uint8_t> answers;  // not yet taken by the client
    std::uint64_t lastActive = 0;       // the loop's turn of its last read or write
};

// Sends what the client will take now without waiting; false when the link is gone.
bool sendAnswers(Link& link) {
    // One call may take only part of the answers; that part is dropped from the front and the rest
    // tried again. MSG_NOSIGNAL turns a write to a departed client into an error instead of a
    // signal that would end the process.
    while (!link.answers.empty()) {
        ssize_t n =
            ::send(link.fd, link.answers.data(), link.answers.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        // send() works on sockets only; for the serial line it fails with ENOTSOCK and the bytes
        // go out through write(), whose result the tests below then judge.
        if (n < 0 && errno == ENOTSOCK)
            n = ::write(link.fd, link.answers.data(), link.answers.size());
        if (n < 0 && errno == EINTR) continue;
        // The line is full for now, which is no failure: the answers left over make serve() poll
        // this link for writing.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        if (n <= 0) return false;
        link.answers.erase(link.answers.begin(), link.answers.begin() + n);
    }
    return true;
}

// Runs the sign in one thread around poll(). It returns only on failure, always with 1; otherwise
// the loop goes on until the process is ended.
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
        setNonBlocking(serial);
        // The serial link is the first entry and stays for good: it is neither counted as a
        // client, nor chosen for eviction, nor closed on an error.
        links.push_back(
            {serial, std::make_unique<signcast::TransmissionReader>(sign, logLine), {}, 0});
    }
    // Stdout into a pipe is buffered in full, so without this a program waiting for the
    // "listening" lines would not see them.
    std::fflush(stdout);
    saveState(sign, o.stateFile);

    std::vector<std::uint8_t> buffer(4096);
    // Set while the process has no file left for a new connection; a closed one clears it.
    bool outOfFiles = false;
    for (std::uint64_t turn = 1;; ++turn) {
        // A client is read again once it has taken its answers, so one that never reads them
        // waits alone.
        std::vector<pollfd> ready{{listener, static_cast<short>(outOfFiles ? 0 : POLLIN), 0}};
        // Rebuilt every turn so that ready[i] belongs to links[i - 1], the listener being entry 0.
        // Until the erase at the end of the turn, links may only be appended or marked, not
        // removed.
        for (const Link& l : links)
            ready.push_back({l.fd, static_cast<short>(l.answers.empty() ? POLLIN : POLLOUT), 0});
        if (::poll(ready.data(), ready.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return 1;
        }
        if (ready[0].revents & POLLIN) {
            int connection = ::accept(listener, nullptr, nullptr);
            if (connection >= 0) {
                setNonBlocking(connection);
                // Without a serial line `serial` is -1, which matches no link here, since closed
                // ones were erased when the last turn ended.
                const auto clients = static_cast<std::size_t>(
                    std::count_if(links.begin(), links.end(),
                                  [serial](const Link& l) { return l.fd != serial; }));
                if (clients >= kMaxClients) {
                    auto quietest = std::min_element(
                        links.begin(), links.end(), [serial](const Link& a, const Link& b) {
                            // The serial line counts as the most recently active, so the minimum
                            // falls on a TCP client. With 32 clients, one is closed and the new
                            // one brings the count back to 32.
                            return (a.fd != serial ? a.lastActive : UINT64_MAX) <
                                   (b.fd != serial ? b.lastActive : UINT64_MAX);
                        });
                    logLine("too many connections: the one quiet longest is closed");
                    quietest->reader->end();
                    ::close(quietest->fd);
                    quietest->fd = -1;
                }
                // The new link lies beyond the entries of `ready`, so it is first polled in the
                // next turn. Starting with the current turn keeps it from looking like the
                // quietest.
                links.push_back({connection,
                                 std::make_unique<signcast::TransmissionReader>(sign, logLine),
                                 {},
                                 turn});
            } else if (errno == EMFILE || errno == ENFILE) {
                // The refused connection stays queued, so poll() would report the listener again
                // at once and the loop would spin. Its events are set to 0 until a link closes.
                outOfFiles = true;
            }
        }
        for (std::size_t i = 1; i < ready.size(); ++i) {
            Link& link = links[i - 1];
            // A link evicted just above still has its entry in `ready`, but its descriptor is
            // already closed.
            if (ready[i].revents == 0 || link.fd < 0) continue;
            bool open = true;
            if (!link.answers.empty()) {
                open = sendAnswers(link);
            } else {
                ssize_t got = ::read(link.fd, buffer.data(), buffer.size());
                if (got > 0) {
                    // One read may complete no transmission or several. Comparing the count before
                    // and after writes the state and the recording once per read, and only when
                    // something arrived in full.
                    const int before = sign.transmissions();
                    // Replacing the answers loses nothing, because this branch is reached only
                    // when the earlier ones have all been taken.
                    link.answers =
                        link.reader->feed({buffer.data(), static_cast<std::size_t>(got)});
                    open = sendAnswers(link);
                    if (sign.transmissions() != before) {
                        saveState(sign, o.stateFile);
                        if (recorder && !recorder->record(sign, o.record))
                            logLine("cannot write " + o.record);
                    }
                } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
                    // A read of 0 bytes means the other end has closed; the two excepted errors
                    // only mean there is nothing to read just now.
                    open = false;
                }
            }
            link.lastActive = turn;
            if (!open && link.fd != serial) {
                link.reader->end();
                ::close(link.fd);
                link.fd = -1;
            }
        }
        const std::size_t before = links.size();
        // Safe for the indexes only here, once every entry of `ready` has been handled. Each link
        // removed has given back a descriptor, so accepting can start again.
        std::erase_if(links, [](const Link& l) { return l.fd < 0; });
        if (links.size() < before) outOfFiles = false;
    }
}

}  // namespace
}  // namespace signsim

int main(int argc, char** argv) {
    // --help and --version count only as the first argument; parse() does not know them as
    // options. Without arguments this is empty and matches neither.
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
