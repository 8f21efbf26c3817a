// Editor.ini and a display profile of any content: a fatal error is a normal outcome, a crash or
// a read past a buffer is not.

#include "fuzz_support.h"
#include "settings/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace signcast;
    const auto& folder = fuzz::scratchFolder();
    auto parts = fuzz::splitInput(data, size, 2);
    fuzz::writeFile(folder / "Editor.ini", parts[0]);
    // The profile is named by the Display value; whatever it says, one file is there to find.
    for (const char* name : {"FUZZ.ini", "fuzz.ini"}) fuzz::writeFile(folder / name, parts[1]);
    fuzz::QuietUi ui;
    Reports reports(ui);
    Settings settings;
    ReadStatus status = readSettings(folder, settings, reports);
    if (status == ReadStatus::Ok) {
        // Use what was read, as start-up does.
        volatile std::size_t used = settings.fontSizesOffered().size() +
                                    settings.modesOffered().size() +
                                    settings.aspectsOffered().size() + settings.windowTitle.size();
        (void)used;
    }
    return 0;
}
