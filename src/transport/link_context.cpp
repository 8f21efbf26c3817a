/*
 * Hands the raw transmission to replaceFileBytes and passes no outcome back to the caller.
 */
#include "transport/link_context.h"

#include "platform/text_file.h"

namespace signcast {

void copyTransmission(const std::filesystem::path& folder, std::span<const std::uint8_t> bytes) {
    replaceFileBytes(folder / "out.txt", bytes);
}

}  // namespace signcast
