#pragma once

// The JSON form of a message and its header, for scripts that make messages without the editor.
// The format is described in README.md.

#include <string>

#include <nlohmann/json.hpp>

#include "store/message_files.h"

namespace signcast {

nlohmann::json exportMessage(MessageFiles& files, MessageBuffer& buffer, int number);

// Writes the JSON form as message `number` (and its header) through the ordinary saves.
// Returns an explanation when the JSON does not describe a message this sign can hold.
std::string importMessage(MessageFiles& files, MessageBuffer& buffer, int number,
                          const nlohmann::json& message);

}  // namespace signcast
