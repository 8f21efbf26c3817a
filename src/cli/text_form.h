#pragma once

// The text form of a message: one line a person can type and read back, such as
// "{red}Open {flash}now\n{left}{time}". Characters are text, attributes are words in braces that
// hold until changed, "{= name}" is a placeholder filled at send time. The form is described in
// README.md and in the help page "scripts.html".
//
// It is read into, and written from, the JSON form of a message part, so that it is checked,
// wrapped and saved exactly as a JSON import is.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "settings/animation_palette.h"
#include "settings/settings.h"
#include "store/message_files.h"

namespace signcast {

struct TextFormPart {
    nlohmann::json part;  // {"lines": [...], "runs": [...]}, as exportMessage gives it
    bool off = false;     // the message form started with {off}
};

// Reads the text form `form` (Windows-1252) of a message or of a header, refusing any name the
// sign does not offer and whatever its files cannot keep. Animations are named by the captions
// of `animations`, the ones the sign's palette offers. Returns what is wrong, naming what the sign
// offers; empty when it is right.
std::string readTextForm(const Settings& settings, const std::vector<OfferedAnimation>& animations,
                         std::string_view form, FileKind kind, TextFormPart& out);

// The text form (UTF-8) of the message or header that `buffer` holds, as loaded; an off message
// starts with {off}.
std::string writeTextForm(const Settings& settings, const std::vector<OfferedAnimation>& animations,
                          const MessageBuffer& buffer, FileKind kind);

}  // namespace signcast
