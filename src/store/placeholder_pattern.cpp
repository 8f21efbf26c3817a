/*
 * Recognises placeholders in the text of a message buffer and checks their names. placeholderAt
 * reads from one position with a small reader that passes over soft breaks, and accepts names by
 * the same character test as isPlaceholderName. It changes nothing in the buffer.
 */
#include "store/placeholder_pattern.h"

#include <algorithm>

namespace signcast {
namespace {

bool isNameCharacter(std::uint8_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

}  // namespace

bool isPlaceholderName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!isNameCharacter(static_cast<std::uint8_t>(c))) return false;
    return true;
}

std::optional<Placeholder> placeholderAt(const MessageBuffer& buffer, int p) {
    const int length = std::min(buffer.length, kPositions);
    if (p < 0 || p >= length) return std::nullopt;
    const auto at = [&buffer](int i) { return buffer.charAt(i); };
    const auto plain = [&buffer](int i) { return buffer.markAt(i) == ObjectMark::None; };
    int i = p;
    // The characters of the pattern, with the soft breaks before each skipped.
    const auto next = [&]() -> int {
        while (i < length && at(i) == kSoftBreak) ++i;
        // The -1 for the end of the text or a character with an object mark equals no pattern
        // character, so either one ends the match without a result.
        return i < length && plain(i) ? at(i++) : -1;
    };
    if (next() != '{' || next() != '=' || next() != ' ') return std::nullopt;
    Placeholder found;
    found.start = p;
    for (;;) {
        const int c = next();
        if (c == '}') break;
        if (c < 0 || !isNameCharacter(static_cast<std::uint8_t>(c))) return std::nullopt;
        found.name += static_cast<char>(c);
    }
    if (found.name.empty()) return std::nullopt;
    // With "{" at 10, a soft break at 13 and "ab}" at 14 to 16, the name is "ab" and end is 17.
    found.end = i;
    return found;
}

}  // namespace signcast
