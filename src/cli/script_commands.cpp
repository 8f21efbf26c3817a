/*
 * Carries out `set` and `show` on one workspace and readies the live values for a send. A parse
 * function gives a request or names the wrong word; the run function then checks that the
 * message's files can be read, fetches the animations and calls setMessage or showMessage, which
 * return text and print nothing themselves. Problems travel as strings, an empty one meaning
 * success, and `failed` prints them. Both commands work in the workspace's own buffer and replace
 * what it holds. Message numbers count from 0 here, though the user types them from 1.
 */
#include "cli/script_commands.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iostream>

#include "cli/live_values.h"
#include "workspace/message_json.h"
#include "workspace/text_form.h"

namespace signcast {
namespace {

constexpr int kFailure = 1;

// Looks at the first word only, so the number must come before the options: `--off 3 Open` is told
// that the number is missing. The result counts from 0, as messageArgument takes one off.
std::optional<int> messageNumber(const std::vector<std::string_view>& args, std::string& wrong) {
    if (args.empty() || args[0].starts_with("-")) {
        wrong = "message number missing";
        return std::nullopt;
    }
    return messageArgument(args[0], wrong);
}

// "--word": what a mistyped option looks like, rather than a text that starts with dashes.
bool looksLikeOption(std::string_view arg) {
    // The third character must be a letter, so "---" and "--5" are texts. The cast matters because
    // isalpha is undefined for negative values, which UTF-8 bytes give where char is signed.
    if (arg.size() < 3 || !arg.starts_with("--") ||
        !std::isalpha(static_cast<unsigned char>(arg[2])))
        return false;
    // A blank or other sign in the rest makes it a text: "--fit" is an option, "--sale now" is
    // not.
    return std::all_of(arg.begin() + 2, arg.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '=';
    });
}

// Lets callers print and branch in one step, `if (failed(...)) return kFailure`; true means that
// there was a problem.
bool failed(const std::string& problem) {
    if (problem.empty()) return false;
    std::fprintf(stderr, "signcast-cli: %s\n", problem.c_str());
    return true;
}

// The text form brought to the code page and read; `problem` says what is wrong.
std::optional<TextFormPart> readForm(const Settings& settings,
                                     const std::vector<OfferedAnimation>& animations,
                                     const std::string& utf8, FileKind kind, Strictness strictness,
                                     std::vector<Substitution>& substitutions,
                                     std::string& problem) {
    const CodePageText text = toCodePage(utf8, strictness);
    // One `set` can bring both a text and a header, so each refusal below starts with the part it
    // is about.
    const char* what = kind == FileKind::Header ? "the header" : "the text";
    if (!text.ok()) {
        problem = std::string(what) + ": " + refusalText(text, strictness);
        return std::nullopt;
    }
    // Added before the form is parsed, so the list can hold replacements even when this function
    // then returns nothing.
    addSubstitutions(substitutions, text.substitutions);
    TextFormPart part;
    problem = readTextForm(settings, animations, text.text, kind, part);
    if (!problem.empty()) {
        problem = std::string(what) + ": " + problem;
        return std::nullopt;
    }
    return part;
}

}  // namespace

const std::vector<OfferedAnimation>* signAnimations(OpenedWorkspace& workspace) {
    std::string problem;
    const auto* animations = workspace.animations(problem);
    failed(problem);
    return animations;
}

void reportSubstitutions(const std::vector<Substitution>& substitutions) {
    std::vector<Substitution> once;
    addSubstitutions(once, substitutions);
    if (!once.empty())
        std::fprintf(stderr, "signcast-cli: replaced %s\n", substitutionList(once).c_str());
}

// Goes once over the words after the number. Each is tried as an option, then as the text; what
// fits neither is refused by name, as "Closed" is in `3 Open --off Closed`.
std::optional<SetRequest> parseSetRequest(const std::vector<std::string_view>& args,
                                          std::string& wrong) {
    SetRequest request;
    auto n = messageNumber(args, wrong);
    if (!n) return std::nullopt;
    request.message = *n;
    bool hasText = false;
    bool options = true;  // until "--"
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Only the first "--" is a separator. After it options are no longer recognised, so `3 --
        // --off` writes the text "--off".
        if (options && arg == "--") {
            options = false;
        } else if (options && arg == "--off") {
            request.off = true;
        } else if (options && arg == "--strict") {
            request.strictness = Strictness::Strict;
        } else if (options && arg == "--fit") {
            // A second --header fails this test and, as it looks like an option, ends in the
            // refusal at the bottom.
            request.headerFit = HeaderFit::Cut;
        } else if (options && arg == "--header" && !request.header) {
            if (i + 1 >= args.size()) {
                wrong = "--header without its text";
                return std::nullopt;
            }
            // The next word is taken whatever it looks like, and the increment keeps it from being
            // read again as the text. An empty word still counts as given, which setMessage tells
            // apart from no --header at all.
            request.header = std::string(args[++i]);
        } else if (!hasText && !(options && looksLikeOption(arg))) {
            // A text such as "--- SALE ---" names no option and is taken as the text.
            request.text = arg;
            hasText = true;
        } else {
            wrong = std::string(arg);
            return std::nullopt;
        }
    }
    // A flag is needed because an empty text is allowed: `3 ""` passes, while `3` alone is
    // refused.
    if (!hasText) {
        wrong = "TEXT missing";
        return std::nullopt;
    }
    return request;
}

std::optional<ShowRequest> parseShowRequest(const std::vector<std::string_view>& args,
                                            std::string& wrong) {
    ShowRequest request;
    auto n = messageNumber(args, wrong);
    if (!n) return std::nullopt;
    request.message = *n;
    for (std::size_t i = 1; i < args.size(); ++i) {
        // Only --header may follow the number, and only once: a repeat finds the part already set.
        if (args[i] != "--header" || request.part == FileKind::Header) {
            wrong = std::string(args[i]);
            return std::nullopt;
        }
        request.part = FileKind::Header;
    }
    return request;
}

bool messageReadable(const MessageFiles& files, int message) {
    const auto unreadable = files.unreadableFile(message);
    if (!unreadable) return true;
    std::fprintf(stderr, "signcast-cli: cannot read %s: %s\n", unreadable->path.filename().c_str(),
                 unreadable->error.message().c_str());
    return false;
}

std::string setMessage(const TextFormSign& sign, MessageFiles& files, MessageBuffer& buffer,
                       Reports& reports, const SetRequest& request,
                       std::vector<Substitution>& substitutions, std::string* cut) {
    const Settings& settings = files.settings();
    std::string problem;
    auto message = readForm(settings, sign.animations, request.text, FileKind::Message,
                            request.strictness, substitutions, problem);
    if (!message) return problem;
    // The typed form is put into the JSON shape of a message so that buildMessage can check it.
    // Either --off or a leading {off} switches the message off; the old state is not looked up, so
    // a `set` with neither asks for a message that is on.
    nlohmann::json in = {{"format", "signcast-message"},
                         {"version", 1},
                         {"colours", settings.isRgb() ? "rgb" : "palette"},
                         {"on", !(request.off || message->off)},
                         {"message", message->part},
                         {"header", nullptr}};
    std::optional<TextFormPart> header;
    // Three cases: a header with text replaces the old one, an empty one leaves null, and none
    // given takes over the header in the files. A number past the last message has no old header,
    // so null stays.
    if (request.header) {
        if (!request.header->empty()) {
            header = readForm(settings, sign.animations, *request.header, FileKind::Header,
                              request.strictness, substitutions, problem);
            if (!header) return problem;
            in["header"] = header->part;
        }
    } else if (request.message <= files.lastMessageNumber()) {
        in["header"] = exportMessage(files, buffer, request.message)["header"];
    }
    // True only when an old header was found, so that a complaint about it names its file and not
    // something the user typed.
    const bool keptHeader = !request.header && !in["header"].is_null();
    // A second buffer of the same colour model holds the header beside the message until both go
    // to saveBuiltMessage together.
    auto headerBuffer = std::make_unique<MessageBuffer>(buffer.colourModel);
    problem =
        buildMessage(files, buffer, *headerBuffer, sign.fonts, reports, sign.animations,
                     request.message, in, request.strictness, nullptr, request.headerFit, cut);
    // The header kept from before may be what is wrong: its file is named.
    if (keptHeader && problem.starts_with("header"))
        return "the header in " + files.headerPath(request.message).filename().string() +
               ", kept from before: " + problem + " (give --header to replace it)";
    if (!problem.empty()) return problem;
    // Line words go onto the built buffers, hence after buildMessage and before the save. A kept
    // header is passed over: it came from exportMessage and has no typed form to take words from.
    problem = applyLineWords(settings, *message, FileKind::Message, buffer);
    if (problem.empty() && header)
        problem = applyLineWords(settings, *header, FileKind::Header, *headerBuffer);
    if (!problem.empty()) return problem;
    return saveBuiltMessage(files, buffer, *headerBuffer, request.message);
}

std::string showMessage(const TextFormSign& sign, MessageFiles& files, MessageBuffer& buffer,
                        Reports& reports, int number, FileKind part) {
    // Cleared first so that nothing of an earlier message stays beside the one part loaded next.
    clearBuffer(buffer, ClearKind::FullReset);
    if (part == FileKind::Header)
        files.loadHeader(buffer, number);
    else
        files.loadMessage(buffer, number);
    const Settings& settings = files.settings();
    const Samples samples = makeSamples(settings);
    const RenderContext context{settings, sign.fonts,          samples,
                                reports,  layoutFor(settings), zoomFor(settings.zoom)};
    return writeTextForm(settings, sign.animations, buffer, part,
                         wrapsToWrite(context, buffer, part));
}

int runSet(OpenedWorkspace& workspace, const SetRequest& request) {
    // Tested before setMessage, which may take over the old header from these files.
    if (!messageReadable(workspace.files(), request.message)) return kFailure;
    const auto* animations = signAnimations(workspace);
    if (!animations) return kFailure;
    const Fonts& fonts = workspace.fonts();
    std::vector<Substitution> substitutions;
    std::string cut;
    if (failed(setMessage({fonts, *animations}, workspace.files(), workspace.buffer(),
                          workspace.reports(), request, substitutions, &cut)))
        return kFailure;
    // The cut and the replacements are told only once the save has worked; a failed `set` prints
    // just its problem.
    if (!cut.empty()) std::fprintf(stderr, "signcast-cli: %s\n", cut.c_str());
    reportSubstitutions(substitutions);
    return 0;
}

int runShow(OpenedWorkspace& workspace, const ShowRequest& request) {
    MessageFiles& files = workspace.files();
    // The comma runs `failed` for its output, drops its result and returns kFailure.
    if (request.message > files.lastMessageNumber())
        return failed("there is no message " + std::to_string(shownNumber(request.message))),
               kFailure;
    if (!messageReadable(files, request.message)) return kFailure;
    const auto* animations = signAnimations(workspace);
    if (!animations) return kFailure;
    std::cout << showMessage({workspace.fonts(), *animations}, files, workspace.buffer(),
                             workspace.reports(), request.message, request.part)
              << '\n';
    return 0;
}

int withLiveValues(OpenedWorkspace& workspace, const TransmissionRequest& request,
                   const std::filesystem::path& startFolder,
                   const std::function<int(MessageFill&)>& send) {
    PlaceholderValues values;
    std::vector<Substitution> substitutions;
    if (failed(readValues(request.values, startFolder, values, substitutions))) return kFailure;
    reportSubstitutions(substitutions);
    MessageFiles& files = workspace.files();
    MessageBuffer& buffer = workspace.buffer();
    // Lives only in this function, so `send` must not keep the reference it gets beyond its own
    // return.
    LiveFill fill(files, workspace.settings(), workspace.fonts(), workspace.reports(),
                  std::move(values));
    // With --and-all the whole set follows the one message, so every message is checked. A single
    // number is capped: for message 7 when the last is 4, the range runs from 7 to 4 and is empty,
    // which leaves it to `send` to say that the message is not there, as runSend does.
    const bool every = request.all || request.andAll;
    const int first = every ? 0 : request.message;
    const int last =
        every ? files.lastMessageNumber() : std::min(request.message, files.lastMessageNumber());
    // Comes before `send`, so a missing value stops the command while nothing has gone out yet.
    if (failed(fill.check(buffer, first, last))) return kFailure;
    return send(fill);
}

}  // namespace signcast
