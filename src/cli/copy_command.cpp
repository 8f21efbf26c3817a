/*
 * Turns the words after the copy command into a request and a target folder, then carries that
 * request out between two workspaces. Parsing returns either a complete command or nothing, with
 * the reason left in a string for the caller to print. Running it opens the target and hands both
 * sides to copyMessage, whose mappings and problem go to stderr.
 */
#include "cli/copy_command.h"

#include <cstdio>

#include "cli/transmission_command.h"
#include "platform/program_files.h"

namespace signcast {

std::optional<CopyCommand> parseCopyCommand(const std::vector<std::string_view>& args,
                                            std::string& wrong) {
    if (args.empty()) {
        wrong = "message number missing";
        return std::nullopt;
    }
    CopyCommand command;
    auto number = messageArgument(args[0], wrong);
    if (!number) return std::nullopt;
    // The copy keeps its number unless a later --as replaces it: '3 --to X' asks for 3 as 3.
    command.request.number = command.request.as = *number;
    // Needs its own flag: '--to' with an empty value leaves the path as empty as no '--to' at all.
    bool to = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--strict") {
            command.request.check = CopyCheck::Strict;
        } else if (arg == "--fit") {
            command.request.fit = HeaderFit::Cut;
        } else if (arg == "--to" || arg == "--as") {
            if (i + 1 >= args.size()) {
                wrong = std::string(arg) + " without its value";
                return std::nullopt;
            }
            // The next word is taken whatever it looks like, so '--to --fit' names a folder called
            // --fit.
            const std::string_view value = args[++i];
            if (arg == "--to") {
                command.target = std::string(value);
                to = true;
            } else {
                auto as = messageArgument(value, wrong);
                if (!as) return std::nullopt;
                command.request.as = *as;
            }
        } else {
            wrong = std::string(arg);
            return std::nullopt;
        }
    }
    if (!to) {
        wrong = "--to DIR missing";
        return std::nullopt;
    }
    return command;
}

int runCopy(SignWorkspace from, MessageBuffer& scratch, Reports& reports,
            const CopyCommand& command, const std::filesystem::path& startFolder) {
    // An absolute target replaces startFolder in this join.
    OpenedWorkspace target(startFolder / command.target, shippedResources() / "templates", reports);
    std::string problem;
    const auto to = openForCopy(target, problem);
    if (!to) {
        std::fprintf(stderr, "signcast-cli: %s\n", problem.c_str());
        return 1;
    }
    const CopyOutcome outcome = copyMessage(from, *to, scratch, reports, command.request);
    // Printed before the problem is looked at, so a failed copy still shows the mappings it
    // reports.
    for (const Mapping& mapping : outcome.mappings)
        std::fprintf(stderr, "signcast-cli: %s\n", mappingLine(mapping).c_str());
    if (outcome.problem.empty()) return 0;
    std::fprintf(stderr, "signcast-cli: %s\n", outcome.problem.c_str());
    return 1;
}

}  // namespace signcast
