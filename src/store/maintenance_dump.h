#pragma once

#include <string>

#include "store/message_buffer.h"

namespace signcast {

// The text of the maintenance dump: the buffer's characters with their flash and object marks,
// for looking inside a message that behaves oddly. Shown with the length as its number.
std::string maintenanceDump(const MessageBuffer& buffer);

}  // namespace signcast
