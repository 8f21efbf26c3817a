// The text form as scripts give it: set a message and its header, show both, and set what show
// printed. The second set takes it and writes the very files the first wrote, or the first set
// refused the text.

#include <memory>
#include <string>

#include "cli/script_commands.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace signcast;
    if (size == 0) return 0;
    const Settings& settings = fuzz::shippedSettings(data[0]);
    const TextFormSign sign{fuzz::shippedFonts(data[0]), fuzz::shippedAnimations(data[0])};
    const auto parts = fuzz::splitInput(data + 1, size - 1, 2);
    fuzz::QuietUi ui;
    Reports reports(ui);
    const auto folder = fuzz::scratchFolder() / "text_form";
    std::filesystem::create_directories(folder);
    MessageFiles files(folder, settings, reports);
    auto buffer = std::make_unique<MessageBuffer>(settings.colourModel());
    SetRequest request;
    request.text.assign(parts[0].begin(), parts[0].end());
    request.header = std::string(parts[1].begin(), parts[1].end());
    std::vector<Substitution> substitutions;
    if (!setMessage(sign, files, *buffer, reports, request, substitutions).empty()) return 0;
    const std::string message = fuzz::fileBytes(files.messagePath(0));
    const std::string header = fuzz::fileBytes(files.headerPath(0));
    request.text = showMessage(sign, files, *buffer, reports, 0, FileKind::Message);
    request.header = showMessage(sign, files, *buffer, reports, 0, FileKind::Header);
    if (!setMessage(sign, files, *buffer, reports, request, substitutions).empty())
        __builtin_trap();
    if (fuzz::fileBytes(files.messagePath(0)) != message ||
        fuzz::fileBytes(files.headerPath(0)) != header)
        __builtin_trap();
    return 0;
}
