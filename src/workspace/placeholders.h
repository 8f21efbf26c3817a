#pragma once

// The values of placeholders ("{= name}", store/placeholder_pattern.h), filled in when a message is
// sent.

#include <map>
#include <string>

#include "store/placeholder_pattern.h"

namespace signcast {

// Values by placeholder name, in the sign's code page.
using PlaceholderValues = std::map<std::string, std::string, std::less<>>;

// Puts each placeholder's value in its place, the value's characters taking the attributes of
// its "{". Returns what is wrong (a placeholder without a value, a text longer than `maxLength`),
// and then leaves the buffer as it was.
std::string fillPlaceholders(MessageBuffer& buffer, const PlaceholderValues& values, int maxLength);

}  // namespace signcast
