#pragma once

// Where a program finds what ships with it: share/signcast beside the folder of its own binary.
// An installed program sits in PREFIX/bin with its files in PREFIX/share/signcast; the build tree
// gives its programs the same layout, so no path is built into them.

#include <filesystem>
#include <string>

namespace signcast {

// The folder of the running binary; empty when the system cannot tell.
std::filesystem::path programFolder();

// programFolder()/../share/signcast, made plain (it may not exist: the caller reports that).
std::filesystem::path shippedResources();

// Another program of the three, `name`: beside this one once installed (PREFIX/bin), or in its own
// folder of the build tree (src/cli/signcast-cli beside src/shell/signcast).
std::filesystem::path companionProgram(const std::string& folder, const std::string& name);

}  // namespace signcast
