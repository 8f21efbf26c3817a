// Message and header files of any content, loaded as the editor loads them, then saved again.

#include <memory>

#include "fuzz_support.h"
#include "platform/profile_file.h"
#include "settings/settings.h"
#include "store/message_files.h"

namespace {

using namespace signcast;

// One settings record per shipped sign kind, read once.
const Settings& settingsFor(std::uint8_t which) {
    static const auto all = [] {
        std::vector<Settings> list;
        for (const char* display : {"SHOP80", "CAFE120", "BOARD8", "COLOR96"}) {
            const auto folder = fuzz::scratchFolder() / display;
            std::filesystem::create_directories(folder);
            const auto profiles = std::filesystem::path(SIGNCAST_RESOURCE_DIR) / "profiles";
            std::filesystem::copy_file(profiles / "Editor.ini", folder / "Editor.ini",
                                       std::filesystem::copy_options::overwrite_existing);
            std::filesystem::copy_file(profiles / (std::string(display) + ".ini"), folder / (std::string(display) + ".ini"),
                                       std::filesystem::copy_options::overwrite_existing);
            writeProfileString(folder / "Editor.ini", "Lumitext", "Display", display);
            fuzz::QuietUi ui;
            Reports reports(ui);
            list.emplace_back();
            readSettings(folder, list.back(), reports);
        }
        return list;
    }();
    return all[which % all.size()];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Settings& settings = settingsFor(data[0]);
    const auto folder = fuzz::scratchFolder() / "set";
    std::filesystem::create_directories(folder);
    auto parts = fuzz::splitInput(data + 1, size - 1, 2);
    fuzz::QuietUi ui;
    Reports reports(ui);
    MessageFiles files(folder, settings, reports);
    fuzz::writeFile(files.messagePath(0), parts[0]);
    fuzz::writeFile(files.headerPath(0), parts[1]);

    auto buffer = std::make_unique<MessageBuffer>(settings.colourModel());
    clearBuffer(*buffer, ClearKind::FullReset);
    files.loadMessage(*buffer, 0);
    if (buffer->length < 0 || buffer->length >= kPositions || buffer->text.chars[static_cast<std::size_t>(buffer->length)] != 0)
        __builtin_trap();
    files.saveMessage(*buffer, 0);
    clearBuffer(*buffer, ClearKind::KeepAttributes);
    files.loadHeader(*buffer, 0);
    files.headerLength(0);
    return 0;
}
