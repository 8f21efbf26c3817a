/*
 * Turns the command line of play into a request, and the request into an animated GIF or a list of
 * readability warnings. The parser takes out its own options and hands the remaining arguments to
 * the transmission parser, so both commands read messages and clock alike. Running it builds the
 * bytes to send, lets the sign model read them into a Player, and then either records that player
 * or examines it. The player must have taken the transmission before either step, as both work
 * from its contents.
 */
#include "cli/play_command.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/program_files.h"
#include "protocol/captured_send.h"
#include "protocol/protocol_level.h"
#include "render/fonts.h"
#include "sign/gif_recording.h"
#include "sign/play_setup.h"
#include "sign/player.h"
#include "sign/readability.h"
#include "sign/sign_memory.h"

namespace signcast {
namespace {

// Accepts a length above 0 and up to 3600. The whole text must be a number: "2.5" passes, while
// "2.5s" fails because strtod stops at the "s". Writing the lower bound as !(value > 0) also turns
// away NaN, which compares false with everything.
std::optional<double> seconds(std::string_view text) {
    const std::string s(text);
    char* end = nullptr;
    const double value = std::strtod(s.c_str(), &end);
    if (s.empty() || *end != '\0' || !(value > 0) || value > 3600) return std::nullopt;
    return value;
}

// The message numbers of the run sequence: the one message, or every message that is on and due.
std::vector<int> messagesPlayed(OpenedWorkspace& workspace, Reports& reports,
                                const TransmissionRequest& what) {
    if (!what.all) return {what.message};
    RequestSchedule schedule(what, workspace.folder(), reports);
    RunFilter* filter = schedule.filter();
    // A filter that cannot start yields an empty list, so printWarnings then has no message
    // numbers to look up.
    if (filter && !filter->start()) return {};
    return messagesOn(workspace.buffer(), workspace.files(), filter);
}

// "message N page P: text", pages counted from 1.
void printWarnings(OpenedWorkspace& workspace, const TransmissionRequest& what,
                   const Player& player) {
    const Settings& settings = workspace.settings();
    Reports reports(workspace.reports().ui(), settings.language());
    const std::vector<int> messages = messagesPlayed(workspace, reports, what);
    for (const ReadabilityWarning& w : readabilityWarnings(player)) {
        // A warning gives the position in the run sequence, not a message number. With messages
        // {2, 5} played, w.message 1 stands for message 5. A position outside the list is printed
        // from its own value instead.
        const int message = w.message >= 0 && static_cast<std::size_t>(w.message) < messages.size()
                                ? messages[static_cast<std::size_t>(w.message)]
                                : w.message;
        const std::string text(readabilityText(settings.language(), w.kind));
        std::printf("message %d page %d: %s\n", shownNumber(message), w.page + 1, text.c_str());
    }
    std::fflush(stdout);
}

}  // namespace

std::optional<PlayRequest> parsePlayRequest(const std::vector<std::string_view>& args,
                                            std::string& wrong) {
    PlayRequest request;
    std::vector<std::string_view> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const bool valued = arg == "--seconds" || arg == "--fps" || arg == "--zoom" || arg == "-o";
        if (arg == "--warnings") {
            request.warnings = true;
            continue;
        }
        if (!valued) {
            rest.push_back(arg);
            continue;
        }
        // Filled in before the value is checked, so that the returns below need no text of their
        // own: "--fps 0" is already there when the range check fails. It is therefore also set
        // after a success, and means something only when nothing is returned.
        wrong = std::string(arg);
        if (i + 1 >= args.size()) {
            wrong += " without its value";
            return std::nullopt;
        }
        const std::string_view value = args[++i];
        wrong.append(" ").append(value);
        if (arg == "--seconds") {
            auto s = seconds(value);
            if (!s) return std::nullopt;
            request.seconds = *s;
        } else if (arg == "--fps") {
            auto f = wholeNumber(value, 1, kMaxGifFps);
            if (!f) return std::nullopt;
            request.fps = *f;
        } else if (arg == "--zoom") {
            auto z = zoomArgument(value, wrong);
            if (!z) return std::nullopt;
            request.zoom = *z;
        } else {
            request.output = value;
        }
    }
    auto what = parseTransmissionRequest(rest, wrong);
    if (!what) return std::nullopt;
    // Exactly one of -o and --warnings must be given. The two sides are equal when both are absent
    // and when both are present, and the text chosen below tells these cases apart.
    if (what->hex || request.output.empty() == !request.warnings) {
        wrong = what->hex                ? "--hex"
                : request.output.empty() ? "-o FILE.gif missing"
                                         : "-o with --warnings";
        return std::nullopt;
    }
    request.what = *what;
    return request;
}

int runPlay(OpenedWorkspace& workspace, const PlayRequest& request,
            const std::filesystem::path& startFolder) {
    const Settings& settings = workspace.settings();
    std::vector<std::uint8_t> transmission;
    buildTransmission(workspace, request.what, transmission);
    // Nothing was built, so there is nothing to play; the exit status is the only sign of it given
    // here.
    if (transmission.empty()) return 1;

    // Declared before the player, so the fonts are destroyed after it.
    auto fonts = std::make_unique<Fonts>();
    if (loadFonts(workspace.folder(), settings.protocol, settings.xres, *fonts) > 0)
        std::fprintf(stderr,
                     "signcast-cli: some font files are missing; their characters stay dark\n");
    const LocalTime clock = request.what.clock ? *request.what.clock : SystemClock().now();
    Player player(playerSignFor(settings), *fonts, clock,
                  animationPictures(settings, BitmapLibrary(shippedResources() / "bitmaps")));
    const SignLog log = [](const std::string& line) {
        std::fprintf(stderr, "signcast-cli: sign: %s\n", line.c_str());
    };
    if (!playTransmission(transmission, signModelFor(settings), log, player)) return 1;
    if (request.warnings) {
        printWarnings(workspace, request.what, player);
        return 0;
    }

    GifRecording recording;
    recording.seconds = request.seconds;
    recording.fps = request.fps;
    recording.zoom = zoomFor(request.zoom);
    // An absolute output path replaces startFolder altogether, as the / of std::filesystem::path
    // does.
    const std::filesystem::path output = startFolder / request.output;
    if (!writeGif(output, player, recording)) {
        std::fprintf(stderr, "signcast-cli: cannot write %s\n", output.string().c_str());
        return 1;
    }
    return 0;
}

}  // namespace signcast
