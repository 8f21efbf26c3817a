#pragma once

// A workspace opened from its folder: its settings, a message buffer, its message files, and the
// fonts and animations of its sign. The editor's start-up, the command line and the tests open a
// workspace through it; every path in it starts from the folder it was given, never from the
// process's current folder.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "render/fonts.h"
#include "settings/animation_palette.h"
#include "settings/settings.h"
#include "store/message_buffer.h"
#include "store/message_files.h"
#include "texts/reports.h"

namespace signcast {

enum class OpenProblem {
    None,
    NotAWorkspace,  // the folder has no Editor.ini
    SettingsFatal,  // the fatal box has been shown
};

// What a folder without Editor.ini is: no workspace, as the command line says, or one whose
// settings cannot be read, as the editor, given the folder as a workspace, says with the fatal box.
enum class WithoutSettings { NotAWorkspace, Fatal };

class OpenedWorkspace {
public:
    // The animations are read from the palette templates in `templates`.
    OpenedWorkspace(std::filesystem::path folder, std::filesystem::path templates,
                    Reports& reports);
    OpenedWorkspace(const OpenedWorkspace&) = delete;
    OpenedWorkspace& operator=(const OpenedWorkspace&) = delete;

    // Reads Editor.ini and the display profile, clears the buffer and opens the message files;
    // every other call but folder() and reports() needs it to have returned None.
    OpenProblem open(WithoutSettings without = WithoutSettings::NotAWorkspace);

    const std::filesystem::path& folder() const { return folder_; }
    Reports& reports() { return reports_; }
    Settings& settings() { return settings_; }
    MessageBuffer& buffer() { return *buffer_; }
    MessageFiles& files() { return *files_; }
    // Read at the first call: a missing font file is reported then and leaves its slot dark.
    const Fonts& fonts();
    // The same fonts, dark until fonts() has read them: what draws with them may hold them from
    // the start (the editor reads them once its windows are made).
    const Fonts& heldFonts() const { return *fonts_; }
    // The animations the sign's palette offers, named as the palette names them, read at the
    // first call; nullptr when the palette's template cannot be read, `problem` then saying so.
    const std::vector<OfferedAnimation>* animations(std::string& problem);

private:
    std::filesystem::path folder_;
    std::filesystem::path templates_;
    Reports& reports_;
    Settings settings_;
    std::unique_ptr<MessageBuffer> buffer_;
    std::unique_ptr<MessageFiles> files_;
    std::unique_ptr<Fonts> fonts_;
    bool fontsRead_ = false;
    bool animationsRead_ = false;
    std::optional<std::vector<OfferedAnimation>> animations_;
};

// What is said of a folder without Editor.ini.
std::string notAWorkspace(const std::filesystem::path& folder);

}  // namespace signcast
