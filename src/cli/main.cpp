// signcast-cli: the editor's core without windows, for scripts and for looking into a workspace.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/message_json.h"
#include "cli/render_commands.h"
#include "cli/sign_commands.h"
#include "cli/stderr_ui.h"
#include "cli/transmission_command.h"
#include "cli/workspace.h"
#include "platform/codepage.h"
#include "settings/settings.h"
#include "store/maintenance_dump.h"
#include "store/message_files.h"

namespace signcast {
namespace {

constexpr int kFailure = 1;
constexpr int kUsage = 2;

constexpr const char* kUsageText =
    "usage: signcast-cli init DIR --display NAME [--ip HOST[:PORT] | --com N]\n"
    "       signcast-cli [-C DIR] list\n"
    "       signcast-cli [-C DIR] dump N\n"
    "       signcast-cli [-C DIR] export N\n"
    "       signcast-cli [-C DIR] import N FILE\n"
    "       signcast-cli [-C DIR] transmission (--all | --one N) [--clock YYYY-MM-DDTHH:MM] [--hex]\n"
    "       signcast-cli [-C DIR] send (--all | --one N)\n"
    "       signcast-cli [-C DIR] find-sign\n"
    "       signcast-cli [-C DIR] render N [--zoom 0|1|2] [--header] [--size WxH] -o FILE.png\n"
    "       signcast-cli [-C DIR] fonts (widths | glyph SLOT CODE | sheet -o FILE.png)\n"
    "Messages are numbered from 0 as their files are (msg0, msg1, ...).\n";

int usage() {
    std::fputs(kUsageText, stderr);
    return kUsage;
}

std::optional<int> number(std::string_view text, int low, int high) {
    if (text.empty() || text.size() > 6) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < low || value > high) return std::nullopt;
    return value;
}

// The core objects one command works with, over the current folder.
struct Session {
    StderrUi ui;
    Reports reports{ui};
    Settings settings;
    std::unique_ptr<MessageBuffer> buffer;
    std::unique_ptr<MessageFiles> files;

    bool open() {
        if (readSettings(".", settings, reports) == ReadStatus::Fatal) return false;
        buffer = std::make_unique<MessageBuffer>(settings.colourModel());
        clearBuffer(*buffer, ClearKind::FullReset);
        files = std::make_unique<MessageFiles>(".", settings, reports);
        return true;
    }
};

// The start of a message's text as one line of UTF-8.
std::string preview(const MessageBuffer& b, std::size_t width) {
    std::string out;
    for (int p = 0; p < b.length && out.size() < width; ++p) {
        std::uint8_t c = b.text.chars[static_cast<std::size_t>(p)];
        if (c == kHardBreak) out += " | ";
        else if (c == kSoftBreak) out += ' ';
        else if (c == kAnimationPlaceholder) out += "[animation]";
        else if (c < 32) out += '?';
        else appendUtf8(out, c);
    }
    return out;
}

int list(Session& s) {
    const int last = s.files->lastMessageNumber();
    for (int n = 0; n <= last; ++n) {
        int headerLength = s.files->headerLength(n);
        clearBuffer(*s.buffer, ClearKind::KeepAttributes);
        s.files->loadMessage(*s.buffer, n);
        std::printf("%3d  %-3s  %4d  %3d  %s\n", n, s.buffer->messageIsOff() ? "off" : "on",
                    s.buffer->length, headerLength, preview(*s.buffer, 48).c_str());
    }
    return 0;
}

int dump(Session& s, int n) {
    s.files->loadMessage(*s.buffer, n);
    std::printf("%s : %d\n", maintenanceDump(*s.buffer).c_str(), s.buffer->length);
    return 0;
}

int exportCommand(Session& s, int n) {
    if (n > s.files->lastMessageNumber()) {
        std::fprintf(stderr, "signcast-cli: there is no message %d\n", n);
        return kFailure;
    }
    std::cout << exportMessage(*s.files, *s.buffer, n).dump(2) << '\n';
    return 0;
}

int importCommand(Session& s, int n, const char* path) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "signcast-cli: cannot read %s\n", path);
        return kFailure;
    }
    nlohmann::json message = nlohmann::json::parse(in, nullptr, false);
    if (message.is_discarded()) {
        std::fprintf(stderr, "signcast-cli: %s is not valid JSON\n", path);
        return kFailure;
    }
    const auto fonts = workspaceFonts(s.settings, s.reports);
    std::string problem = importMessage(*s.files, *s.buffer, *fonts, s.reports, n, message);
    if (!problem.empty()) {
        std::fprintf(stderr, "signcast-cli: %s: %s\n", path, problem.c_str());
        return kFailure;
    }
    return 0;
}

int init(const std::vector<std::string_view>& args) {
    if (args.empty()) return usage();
    WorkspaceOptions options;
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (i + 1 >= args.size()) return usage();
        std::string_view value = args[++i];
        if (arg == "--display") {
            options.display = value;
        } else if (arg == "--com") {
            options.comPort = number(value, 0, 9);
            if (!options.comPort) return usage();
        } else if (arg == "--ip") {
            std::size_t colon = value.rfind(':');
            options.ipHost = std::string(value.substr(0, colon));
            if (colon != std::string_view::npos) {
                auto port = number(value.substr(colon + 1), 1, 65535);
                if (!port) return usage();
                options.ipPort = *port;
            }
        } else {
            return usage();
        }
    }
    if (options.ipHost && options.comPort) return usage();
    std::string folder(args[0]);
    std::string problem = initWorkspace(folder, SIGNCAST_RESOURCE_DIR, options);
    if (!problem.empty()) {
        std::fprintf(stderr, "signcast-cli: %s\n", problem.c_str());
        return kFailure;
    }
    // A new workspace starts with one empty message, and reading it back checks the profile.
    if (::chdir(folder.c_str()) != 0) return kFailure;
    Session s;
    if (!s.open()) return kFailure;
    return s.files->saveMessage(*s.buffer, 0) == SaveStatus::Saved ? 0 : kFailure;
}

int run(std::vector<std::string_view> args) {
    // Files named on the command line are relative to where the command was given.
    std::error_code ignored;
    const std::filesystem::path startFolder = std::filesystem::current_path(ignored);
    if (args.size() >= 2 && args[0] == "-C") {
        if (::chdir(std::string(args[1]).c_str()) != 0) {
            std::fprintf(stderr, "signcast-cli: cannot enter %s\n", std::string(args[1]).c_str());
            return kFailure;
        }
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty()) return usage();
    const std::string_view command = args[0];
    args.erase(args.begin());
    if (command == "init") return init(args);

    Session s;
    if (command == "list" && args.empty()) return s.open() ? list(s) : kFailure;
    if (command == "transmission") {
        auto request = parseTransmissionRequest(args);
        if (!request) return usage();
        return s.open() ? runTransmission(s.settings, *s.buffer, *s.files, s.ui, *request) : kFailure;
    }
    if (command == "send") {
        auto request = parseTransmissionRequest(args);
        if (!request || request->clock || request->hex) return usage();
        return s.open() ? runSend(s.settings, *s.buffer, *s.files, s.ui, *request) : kFailure;
    }
    if (command == "find-sign" && args.empty()) return s.open() ? runFindSign(s.settings, s.ui) : kFailure;
    if (command == "render") {
        auto request = parseRenderRequest(args);
        if (!request) return usage();
        return s.open() ? runRender(s.settings, *s.buffer, *s.files, s.reports, *request, startFolder,
                                    std::filesystem::path(SIGNCAST_RESOURCE_DIR) / "bitmaps")
                        : kFailure;
    }
    if (command == "fonts") {
        auto request = parseFontsRequest(args);
        if (!request) return usage();
        return s.open() ? runFonts(s.settings, s.reports, *request, startFolder) : kFailure;
    }
    std::optional<int> n = args.empty() ? std::nullopt : number(args[0], 0, kMaxMessageNumber);
    if (!n) return usage();
    if (command == "dump" && args.size() == 1) return s.open() ? dump(s, *n) : kFailure;
    if (command == "export" && args.size() == 1) return s.open() ? exportCommand(s, *n) : kFailure;
    if (command == "import" && args.size() == 2) {
        std::string path = (startFolder / args[1]).string();
        return s.open() ? importCommand(s, *n, path.c_str()) : kFailure;
    }
    return usage();
}

}  // namespace
}  // namespace signcast

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    return signcast::run(std::move(args));
}
