#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/profile_file.h"
#include "settings/settings.h"
#include "support/recording_ui.h"
#include "support/temp_folder.h"

namespace signcast::testing {

inline const std::filesystem::path kProfiles =
    std::filesystem::path(SIGNCAST_RESOURCE_DIR) / "profiles";

// Puts the sample Editor.ini and one shipped display profile into `dir`, naming that display.
inline void makeWorkspace(const TempFolder& dir, std::string_view display) {
    namespace fs = std::filesystem;
    const std::string profile = std::string(display) + ".ini";
    fs::copy_file(kProfiles / "Editor.ini", dir / "Editor.ini",
                  fs::copy_options::overwrite_existing);
    fs::copy_file(kProfiles / profile, dir / profile, fs::copy_options::overwrite_existing);
    writeProfileString(dir / "Editor.ini", "Lumitext", "Display", display);
}

// Removes every line that starts with `key` followed by "=" from a file.
inline void removeKey(const TempFolder& dir, std::string_view file, std::string_view key) {
    std::string text = dir.read(file), kept;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        end = end == std::string::npos ? text.size() : end + 1;
        std::string_view line(text.data() + pos, end - pos);
        if (!(line.substr(0, key.size()) == key && line.size() > key.size() &&
              line[key.size()] == '='))
            kept += line;
        pos = end;
    }
    dir.write(file, kept);
}

// Reads the settings of a workspace; the boxes shown land in `ui`.
inline ReadStatus readWorkspace(const TempFolder& dir, Settings& settings, RecordingUi& ui) {
    Reports reports(ui);
    return readSettings(dir.path(), settings, reports);
}

}  // namespace signcast::testing
