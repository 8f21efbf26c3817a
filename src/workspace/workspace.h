#pragma once

// Making a new working folder from the shipped resources.

#include <filesystem>
#include <optional>
#include <string>

#include "texts/ui.h"

namespace signcast {

struct WorkspaceOptions {
    std::string display;                // the name of a shipped display profile
    std::optional<std::string> ipHost;  // a networked sign
    int ipPort = 3001;
    std::optional<int> comPort;         // a sign on a serial port
    std::string serialDevice;           // the device of that port, written to [Ports]
    std::string usbVendor, usbProduct;  // a USB sign's ids in hex, written to [USB]
};

// Creates `folder` with Editor.ini, the display profile and every file the editor reads from its
// working folder. Returns an explanation on failure; an existing workspace is never overwritten.
std::string initWorkspace(const std::filesystem::path& folder,
                          const std::filesystem::path& resources, const WorkspaceOptions& options);

enum class DemoMessages { Leave, Add };

// initWorkspace, then message 0 saved empty, which reads the new settings back as the editor will;
// with Add, the demo messages of resources/demo (N.json; demo/rgb for a full-colour sign, demo/red
// for a sign without the tri-colour set's colours) become messages N. Problems with the settings or
// the files are reported through `ui`; the explanation returned is empty on success.
std::string createWorkspace(const std::filesystem::path& folder,
                            const std::filesystem::path& resources, const WorkspaceOptions& options,
                            DemoMessages demo, Ui& ui);

}  // namespace signcast
