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
    if (folder.empty()) return {};
    return (folder.parent_path() / "share" / "signcast").lexically_normal();
}

}  // namespace signcast
