/*
 * Lists the display profiles of a folder in path order, taking size and protocol from each one's
 * "Display" section and the note from its raw first line.
 */
#include "workspace/shipped_models.h"

#include <algorithm>
#include <string_view>
#include <system_error>

#include "platform/profile_file.h"
#include "platform/text_file.h"

namespace signcast {
namespace {

namespace fs = std::filesystem;

// The first line, up to this many bytes, may hold the note.
constexpr std::size_t kNoteLineBytes = 255;

// The result is a view into `text` and must not outlive it.
std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(kBlanks);
    // Text of blanks alone ends here, as substr would throw on npos.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string noteOf(const fs::path& profile) {
    const std::optional<Bytes> start = readFileBytes(profile, kNoteLineBytes);
    if (!start) return {};
    std::string_view line(reinterpret_cast<const char*>(start->data()), start->size());
    // Without a newline the whole block read is the line; trimming also drops the "\r" of a CRLF
    // ending.
    line = trimmed(line.substr(0, line.find('\n')));
    if (!line.starts_with(';')) return {};
    // Copied, since the view points into `start`, which ends with this call.
    return std::string(trimmed(line.substr(1)));
}

}  // namespace

std::vector<ShippedModel> shippedModels(const fs::path& profiles) {
    std::vector<fs::path> files;
    std::error_code ec;
    // With `ec` given, a folder that cannot be opened yields no entries, and so an empty list,
    // instead of an exception.
    for (const auto& entry : fs::directory_iterator(profiles, ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".ini" &&
            entry.path().filename() != "Editor.ini")
            files.push_back(entry.path());
    // Directory iteration has no specified order.
    std::sort(files.begin(), files.end());
    std::vector<ShippedModel> models;
    for (const fs::path& file : files) {
        const ProfileFile profile = ProfileFile::open(file);
        ShippedModel model{file.stem().string(), profile.readInt("Display", "Xres", 0),
                           profile.readInt("Display", "Yres", 0),
                           profile.readInt("Display", "Protocol", 1), noteOf(file)};
        // A missing Xres or Yres was read as 0 and fails this test.
        if (model.columns > 0 && model.rows > 0) models.push_back(std::move(model));
    }
    return models;
}

}  // namespace signcast
