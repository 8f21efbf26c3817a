#pragma once

// Making a new working folder from the shipped resources.

#include <filesystem>
#include <optional>
#include <string>

namespace signcast {

struct WorkspaceOptions {
    std::string display;               // the name of a shipped display profile
    std::optional<std::string> ipHost;  // a networked sign
    int ipPort = 3001;
    std::optional<int> comPort;         // a sign on a serial port
};

// Creates `folder` with Editor.ini, the display profile and every file the editor reads from its
// working folder. Returns an explanation on failure; an existing workspace is never overwritten.
std::string initWorkspace(const std::filesystem::path& folder, const std::filesystem::path& resources,
                          const WorkspaceOptions& options);

}  // namespace signcast
