/*
 * Opens a workspace folder in stages: open() reads the settings and creates the buffer, message
 * files and an empty font set, while font data and the animation palette wait for their first use.
 * open() must succeed before fonts(), which dereferences the set it creates.
 */
#include "workspace/opened_workspace.h"

#include <utility>

#include "platform/text_file.h"

namespace signcast {

OpenedWorkspace::OpenedWorkspace(std::filesystem::path folder, std::filesystem::path templates,
                                 Reports& reports)
    : folder_(std::move(folder)), templates_(std::move(templates)), reports_(reports) {}

OpenProblem OpenedWorkspace::open(WithoutSettings without) {
    // Under any other choice a missing ini is left for readSettings to judge.
    if (without == WithoutSettings::NotAWorkspace && !entryExists(editorIniPath(folder_)))
        return OpenProblem::NotAWorkspace;
    if (readSettings(folder_, settings_, reports_) == ReadStatus::Fatal)
        return OpenProblem::SettingsFatal;
    // The buffer takes its colour model from the settings, so they must be read first.
    buffer_ = std::make_unique<MessageBuffer>(settings_.colourModel());
    clearBuffer(*buffer_, ClearKind::FullReset);
    files_ = std::make_unique<MessageFiles>(folder_, settings_, reports_);
    fonts_ = std::make_unique<Fonts>();
    return OpenProblem::None;
}

const Fonts& OpenedWorkspace::fonts() {
    if (!fontsRead_) {
        // Set before the load, so missing files are reported once, not at each call.
        fontsRead_ = true;
        if (loadFonts(folder_, settings_.protocol, settings_.xres, *fonts_) > 0)
            reports_.fontFileMissing();
    }
    return *fonts_;
}

const std::vector<OfferedAnimation>* OpenedWorkspace::animations(std::string& problem) {
    // A failed read is not retried: later calls return null with the problem again.
    if (!animationsRead_) animations_ = offeredAnimations(settings_, templates_);
    animationsRead_ = true;
    // Points into this object, so it must not outlive it.
    if (animations_) return &*animations_;
    problem = "cannot read the animation palette " + animationTemplateName(settings_) + " in " +
              templates_.string();
    return nullptr;
}

std::string notAWorkspace(const std::filesystem::path& folder) {
    return folder.string() +
           " is not a workspace (it has no Editor.ini); make one with 'signcast-cli init DIR "
           "--display NAME'";
}

}  // namespace signcast
