/*
 * Derives the paths of shipped resources and sibling programs from the running binary's own
 * location, so the working directory plays no part once programFolder has an answer.
 */
#include "platform/program_files.h"

#include <system_error>

namespace signcast {

std::filesystem::path programFolder() {
    std::error_code ec;
    // The kernel names the binary that runs, wherever it was started from and whatever argv says.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path();
}

std::filesystem::path shippedResources() {
    const std::filesystem::path folder = programFolder();
    // Going on with an empty folder would give the relative path share/signcast, which resolves
    // against the working directory.
    if (folder.empty()) return {};
    return (folder.parent_path() / "share" / "signcast").lexically_normal();
}

std::filesystem::path companionProgram(const std::string& folder, const std::string& name) {
    const std::filesystem::path here = programFolder();
    const std::filesystem::path installed = here / name;
    const std::filesystem::path built = (here.parent_path() / folder / name).lexically_normal();
    std::error_code ec;
    // The installed path is also the answer when neither file exists.
    return !std::filesystem::exists(installed, ec) && std::filesystem::exists(built, ec)
               ? built
               : installed;
}

}  // namespace signcast
