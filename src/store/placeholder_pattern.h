#pragma once

// Placeholders: "{= name}" in a message's text stands for a value given when the message is sent.
// They are stored as those plain characters, so the editor shows and sends them as text; the wrap
// keeps each on one line, and the fill finds them here.

#include <optional>
#include <string>
#include <string_view>

#include "store/message_buffer.h"

namespace signcast {

struct Placeholder {
    int start = 0;  // the position of "{"
    int end = 0;    // the position after "}"
    std::string name;
};

// A name is letters, digits and "_", "-", ".".
bool isPlaceholderName(std::string_view name);

// The placeholder that starts at position `p`, if one does; soft line breaks inside it (files
// wrapped before the wrap kept placeholders whole hold one after "{= ") are skipped.
std::optional<Placeholder> placeholderAt(const MessageBuffer& buffer, int p);

}  // namespace signcast
