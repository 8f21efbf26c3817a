// Message and header files of any content, loaded as the editor loads them, then saved again.

#include <memory>

#include "fuzz_support.h"
#include "store/message_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace signcast;
    if (size == 0) return 0;
    const Settings& settings = fuzz::shippedSettings(data[0]);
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
    if (buffer->length < 0 || buffer->length >= kPositions ||
        buffer->text.chars[static_cast<std::size_t>(buffer->length)] != 0)
        __builtin_trap();
    files.saveMessage(*buffer, 0);
    clearBuffer(*buffer, ClearKind::KeepAttributes);
    files.loadHeader(*buffer, 0);
    files.headerLength(0);
    return 0;
}
