// JSON messages as scripts import them: parsed, checked and saved; a message taken comes back
// from export and, imported into another folder, writes the very same files.

#include <memory>
#include <string>

#include "fuzz_support.h"
#include "workspace/message_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace signcast;
    // Byte 0 serves twice: modulo 5 it picks the shipped sign, and its bit 7 picks the strictness.
    // 0x83 (131) gives sign 1 with Strict.
    if (size == 0) return 0;
    const Settings& settings = fuzz::shippedSettings(data[0]);
    const Fonts& fonts = fuzz::shippedFonts(data[0]);
    const auto& animations = fuzz::shippedAnimations(data[0]);
    // With exceptions switched off, malformed JSON comes back as a discarded value, so it ends the
    // run quietly instead of counting as a crash.
    const nlohmann::json in = nlohmann::json::parse(data + 1, data + size, nullptr, false);
    if (in.is_discarded()) return 0;
    fuzz::QuietUi ui;
    Reports reports(ui);
    auto buffer = std::make_unique<MessageBuffer>(settings.colourModel());
    const auto first = fuzz::scratchFolder() / "json_first";
    const auto second = fuzz::scratchFolder() / "json_second";
    // Both folders start empty, or files left by an earlier input could take part in the
    // comparison below.
    for (const auto& folder : {first, second}) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    MessageFiles imported(first, settings, reports);
    const auto strictness = data[0] & 0x80 ? Strictness::Strict : Strictness::Transliterate;
    // A non-empty result is a refusal, which is a normal outcome for arbitrary JSON.
    if (!importMessage(imported, *buffer, fonts, reports, animations, 0, in, strictness).empty())
        return 0;
    const nlohmann::json exported = exportMessage(imported, *buffer, 0);
    MessageFiles again(second, settings, reports);
    // The export must be accepted under the default strictness, whichever one the first import
    // used.
    if (!importMessage(again, *buffer, fonts, reports, animations, 0, exported).empty())
        __builtin_trap();
    // A file that is absent reads as empty, so a header written by neither import compares equal.
    if (fuzz::fileBytes(imported.messagePath(0)) != fuzz::fileBytes(again.messagePath(0)) ||
        fuzz::fileBytes(imported.headerPath(0)) != fuzz::fileBytes(again.headerPath(0)))
        __builtin_trap();
    return 0;
}
