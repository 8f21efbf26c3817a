/*
 * Fills in two passes: the first only reads, pairing each placeholder with its value and adding up
 * the final length, and the second edits the buffer once no check can fail any more.
 */
#include "workspace/placeholders.h"

#include <algorithm>
#include <vector>

namespace signcast {

std::string fillPlaceholders(MessageBuffer& buffer, const PlaceholderValues& values,
                             int maxLength) {
    std::vector<std::pair<Placeholder, const std::string*>> found;
    int length = buffer.length;
    for (int p = 0; p < std::min(buffer.length, kPositions); ++p) {
        auto placeholder = placeholderAt(buffer, p);
        if (!placeholder) continue;
        const auto value = values.find(placeholder->name);
        if (value == values.end()) return "no value for {= " + placeholder->name + "}";
        // For "{= name}", 8 positions long, the value "Bob" changes the length by 3 - 8 = -5.
        length += static_cast<int>(value->second.size()) - (placeholder->end - placeholder->start);
        // The loop's own ++p then lands on the first position after the placeholder.
        p = placeholder->end - 1;
        found.emplace_back(std::move(*placeholder), &value->second);
    }
    if (length > maxLength)
        return "with its values the text is " + std::to_string(length) +
               " characters long, more than " + std::to_string(maxLength);
    // From the last, so that the positions of the others stay where they were found.
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        const auto& [placeholder, value] = *it;
        const int count = static_cast<int>(value->size());
        const int removed = placeholder.end - placeholder.start;
        // The "{" keeps its attributes for the value; the rest of the placeholder goes.
        deletePositions(buffer, placeholder.start + 1, removed - 1);
        // With an empty value no character takes over the "{", so it goes too; the insert below
        // would get a count of -1.
        if (count == 0) {
            deletePositions(buffer, placeholder.start, 1);
            continue;
        }
        // The "{" already holds the first character's position: a value of 3 characters needs 2
        // more.
        insertPositions(buffer, placeholder.start + 1, count - 1);
        for (int k = 1; k < count; ++k)
            movePosition(buffer, placeholder.start + k, placeholder.start);
        for (int k = 0; k < count; ++k)
            buffer.text.chars[static_cast<std::size_t>(placeholder.start + k)] =
                static_cast<std::uint8_t>((*value)[static_cast<std::size_t>(k)]);
    }
    return {};
}

}  // namespace signcast
