#pragma once

// The JSON form of a message and its header, for scripts that make messages without the editor.
// The format is described in README.md.

#include <string>

#include <nlohmann/json.hpp>

#include "render/fonts.h"
#include "store/message_files.h"

namespace signcast {

nlohmann::json exportMessage(MessageFiles& files, MessageBuffer& buffer, int number);

// Writes the JSON form as message `number` (and its header) through the ordinary saves, with the
// soft breaks the editor's wrap places in the workspace's `fonts`. Returns an explanation when the
// JSON does not describe a message this sign can hold.
std::string importMessage(MessageFiles& files, MessageBuffer& buffer, const Fonts& fonts,
                          Reports& reports, int number, const nlohmann::json& message);

}  // namespace signcast
