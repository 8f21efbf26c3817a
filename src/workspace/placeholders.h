#pragma once

// Placeholders: "{= name}" in a message's text stands for a value given when the message is sent.
// They are stored as those plain characters, so the editor shows and sends them as text.

#include <map>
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

// The placeholder that starts at position `p`, if one does; soft line breaks inside it (the wrap
// may have put one after "{=") are skipped.
std::optional<Placeholder> placeholderAt(const MessageBuffer& buffer, int p);

// Values by placeholder name, in the sign's code page.
using PlaceholderValues = std::map<std::string, std::string, std::less<>>;

// Puts each placeholder's value in its place, the value's characters taking the attributes of
// its "{". Returns what is wrong (a placeholder without a value, a text longer than `maxLength`),
// and then leaves the buffer as it was.
std::string fillPlaceholders(MessageBuffer& buffer, const PlaceholderValues& values, int maxLength);

}  // namespace signcast
