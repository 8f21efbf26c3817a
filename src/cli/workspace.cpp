/*
 * Fills a folder with a display profile, Editor.ini and the .asm files of the fonts folder, then
 * writes the display and connection keys into that Editor.ini. The name and an existing Editor.ini
 * are checked before anything is created, so those two refusals leave the disk as it was. The
 * first copy or write that fails skips the ones after it and is explained in the result; files
 * copied until then stay. An empty result means success.
 */
#include "cli/workspace.h"

#include <system_error>

#include "platform/profile_file.h"
#include "settings/settings.h"

namespace signcast {
namespace {

namespace fs = std::filesystem;

std::string shippedDisplays(const fs::path& profiles) {
    std::string names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(profiles, ec)) {
        // Editor.ini lies among the profiles but is no display, so it is not offered as one.
        if (entry.path().extension() != ".ini" || entry.path().stem() == "Editor") continue;
        names += (names.empty() ? "" : ", ") + entry.path().stem().string();
    }
    return names;
}

}  // namespace

std::string initWorkspace(const fs::path& folder, const fs::path& resources, const WorkspaceOptions& o) {
    const fs::path profiles = resources / "profiles";
    const fs::path profile = profiles / (o.display + ".ini");
    // The name becomes part of a path: a slash would lead out of the profiles folder, and an empty
    // name would ask for ".ini".
    if (o.display.empty() || o.display.find('/') != std::string::npos || !fs::is_regular_file(profile))
        return "no display profile named \"" + o.display + "\"; the shipped ones are " + shippedDisplays(profiles);
    if (fs::exists(editorIniPath(folder))) return folder.string() + " already holds a workspace";

    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return "cannot create " + folder.string() + ": " + ec.message();
    fs::copy_file(profile, folder / profile.filename(), fs::copy_options::overwrite_existing, ec);
    // No overwriting here, as the check above found no Editor.ini.
    if (!ec) fs::copy_file(profiles / "Editor.ini", editorIniPath(folder), ec);
    const fs::path fonts = resources / "fonts";
    if (!ec && fs::is_directory(fonts)) {
        for (const auto& entry : fs::directory_iterator(fonts)) {
            if (entry.path().extension() != ".asm") continue;
            fs::copy_file(entry.path(), folder / entry.path().filename(), fs::copy_options::overwrite_existing, ec);
            if (ec) break;
        }
    }
    if (ec) return "cannot copy into " + folder.string() + ": " + ec.message();

    const fs::path ini = editorIniPath(folder);
    std::error_code failure = writeProfileString(ini, "Lumitext", "Display", o.display);
    // COM 0 switches the sign search and every send off, so a networked sign needs a non-zero one.
    const int com = o.comPort.value_or(o.ipHost ? 1 : 0);
    // A given port wins even beside a host: port 3 with a host writes 3, a host alone 1, neither
    // 0.
    if (!failure) failure = writeProfileString(ini, "Lumitext", "COM", std::to_string(com));
    if (!failure) failure = writeProfileString(ini, "Lumitext", "EthernetEnabled", o.ipHost ? "1" : "0");
    if (o.ipHost) {
        if (!failure) failure = writeProfileString(ini, "Lumitext", "IPAddress", *o.ipHost);
        if (!failure) failure = writeProfileString(ini, "Lumitext", "IPPort", std::to_string(o.ipPort));
    }
    return failure ? "cannot write " + ini.string() + ": " + failure.message() : std::string();
}

}  // namespace signcast
