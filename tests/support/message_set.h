#pragma once

// A workspace opened as the programs open it, and message sets written into it through the store
// as the editor writes them.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/recording_ui.h"
#include "workspace/opened_workspace.h"

namespace signcast::testing {

inline const std::filesystem::path kTemplates =
    std::filesystem::path(SIGNCAST_RESOURCE_DIR) / "templates";

// Replaces the buffer's text, keeping the current attributes for every character.
inline void setText(MessageBuffer& buffer, std::string_view text) {
    clearBuffer(buffer, ClearKind::KeepAttributes);
    for (char c : text)
        buffer.text.chars[static_cast<std::size_t>(buffer.length++)] = static_cast<std::uint8_t>(c);
}

// Saves one message file per text into the workspace in `folder`, numbered from 0; false when the
// workspace cannot be opened or a file was not saved.
inline bool saveMessages(const std::filesystem::path& folder,
                         const std::vector<std::string>& texts) {
    RecordingUi quiet;
    Reports reports(quiet);
    OpenedWorkspace workspace(folder, kTemplates, reports);
    if (workspace.open() != OpenProblem::None) return false;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        setText(workspace.buffer(), texts[i]);
        if (workspace.files().saveMessage(workspace.buffer(), static_cast<int>(i)) !=
            SaveStatus::Saved)
            return false;
    }
    return true;
}

}  // namespace signcast::testing
