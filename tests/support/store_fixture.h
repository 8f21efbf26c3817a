#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/message_set.h"
#include "support/workspace.h"

namespace signcast::testing {

// A workspace of one shipped display profile, opened: its settings read, a cleared buffer and the
// message files of the folder.
struct StoreFixture {
    TempFolder dir;
    RecordingUi ui;
    Reports reports{ui};
    OpenedWorkspace workspace{dir.path(), kTemplates, reports};
    Settings& settings = workspace.settings();
    // The workspace's own, once it is open.
    MessageBuffer* buffer = nullptr;
    MessageFiles* files = nullptr;

    // `profileKeys`: keys of the profile's Display section to rewrite before reading it.
    explicit StoreFixture(
        std::string_view display = "CAFE120",
        const std::vector<std::pair<std::string, std::string>>& profileKeys = {}) {
        makeWorkspace(dir, display);
        for (const auto& [key, value] : profileKeys)
            writeProfileString(dir / (std::string(display) + ".ini"), "Display", key, value);
        EXPECT_EQ(workspace.open(), OpenProblem::None);
        buffer = &workspace.buffer();
        files = &workspace.files();
    }

    // Replaces the buffer's text, keeping the current attributes for every character.
    void setText(std::string_view text) { testing::setText(*buffer, text); }
};

}  // namespace signcast::testing
