#pragma once

// `signcast-cli play (--one N | --all) [--seconds S] [--fps F] [--zoom Z] [--clock ...] -o
// FILE.gif | --warnings)`: what Preview or Send All would send, built by the code that sends, read
// by the sign model and played into an animated GIF (one full loop unless --seconds says
// otherwise).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/transmission_command.h"

namespace signcast {

struct PlayRequest {
    TransmissionRequest what;
    double seconds = 0;
    int fps = 25;
    int zoom = 0;
    std::string output;
    bool warnings = false;  // print the readability warnings instead of writing a file
};

// Nothing when the command line is wrong; `wrong` then names the argument at fault.
std::optional<PlayRequest> parsePlayRequest(const std::vector<std::string_view>& args,
                                            std::string& wrong);

// Plays what `workspace` would send; the picture's file is relative to `startFolder`.
int runPlay(OpenedWorkspace& workspace, const PlayRequest& request,
            const std::filesystem::path& startFolder);

}  // namespace signcast
