// Message and header files of any content, loaded as the editor loads them, then saved again.

#include <memory>

#include "fuzz_support.h"
#include "store/message_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace signcast;
    if (size == 0) return 0;
    const Settings& settings = fuzz::shippedSettings(data[0]);
    auto parts = fuzz::splitInput(data + 1, size - 1, 2);
    fuzz::ScratchMessage set(settings, "set", parts[0], parts[1]);
    MessageFiles& files = set.files;
    auto& buffer = set.buffer;
    fuzz::checkTerminated(*buffer);
    files.saveMessage(*buffer, 0);
    clearBuffer(*buffer, ClearKind::KeepAttributes);
    files.loadHeader(*buffer, 0);
    files.headerLength(0);
    return 0;
}
