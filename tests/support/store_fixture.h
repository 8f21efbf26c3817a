#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/message_files.h"
#include "support/workspace.h"

namespace signcast::testing {

// A workspace of one shipped display profile with its settings read, a cleared buffer and the
// message files of the folder.
struct StoreFixture {
    TempFolder dir;
    RecordingUi ui;
    Reports reports{ui};
    Settings settings;
    std::unique_ptr<MessageBuffer> buffer;
    std::unique_ptr<MessageFiles> files;

    // `profileKeys`: keys of the profile's Display section to rewrite before reading it.
    explicit StoreFixture(
        std::string_view display = "CAFE120",
        const std::vector<std::pair<std::string, std::string>>& profileKeys = {}) {
        makeWorkspace(dir, display);
        for (const auto& [key, value] : profileKeys)
            writeProfileString(dir / (std::string(display) + ".ini"), "Display", key, value);
        EXPECT_EQ(readSettings(dir.path(), settings, reports), ReadStatus::Ok);
        buffer = std::make_unique<MessageBuffer>(settings.colourModel());
        clearBuffer(*buffer, ClearKind::FullReset);
        files = std::make_unique<MessageFiles>(dir.path(), settings, reports);
    }

    // Replaces the buffer's text, keeping the current attributes for every character.
    void setText(std::string_view text) {
        clearBuffer(*buffer, ClearKind::KeepAttributes);
        for (char c : text)
            buffer->text.chars[static_cast<std::size_t>(buffer->length++)] =
                static_cast<std::uint8_t>(c);
    }
};

}  // namespace signcast::testing
