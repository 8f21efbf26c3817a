/*
 * Turns 0-based message numbers and the line breaks before the caret into the 1-based figures of
 * the status line. The field positions are offsets into the template literals, so a template and
 * its positions must change together.
 */
#include "shell/status_text.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "settings/settings.h"
#include "texts/schedule_texts.h"

namespace signcast {
namespace {

constexpr std::size_t kFieldDigits = 3;

// Writes each number's digits (at most three) over the template from its field's first position.
std::string filled(std::string_view pattern,
                   std::initializer_list<std::pair<std::size_t, int>> fields) {
    std::string text(pattern);
    for (auto [position, value] : fields) {
        std::string digits = std::to_string(value);
        // A number over three digits keeps its first three, so 1234 shows as 123. The position
        // must lie within the template, or the unsigned subtraction wraps.
        std::size_t count = std::min({digits.size(), kFieldDigits, text.size() - position});
        text.replace(position, count, digits, 0, count);
    }
    return text;
}

}  // namespace

std::string statusText(const StatusInput& input) {
    int m = input.currentMessage + 1;
    // The total is never below the current number: index 5 with last index 3 gives 6 / 6.
    int n = std::max(m, input.lastMessage + 1);
    int b = input.breaksBeforeCaret;
    if (isEightLineSign(input.protocol))
        return filled("Ln 1 - Pg 1  - Message    /   ",
                      {{3, b % 8 + 1}, {10, b / 8 + 1}, {23, m}, {27, n}});
    if (input.headerMode) return filled("Header  - Message    /   ", {{18, m}, {22, n}});
    int linesPerPage = std::max(1, input.linesPerPage);
    return filled("Page 1  - Message    /   ", {{5, b / linesPerPage + 1}, {18, m}, {22, n}});
}

std::string runsSummary(const std::vector<RunRule>& rules, Language language) {
    RuleWords words;
    // Place 0 takes day number 1, and place 6 wraps to day number 0.
    for (std::size_t place = 0; place < words.days.size(); ++place)
        words.days[place] = dayName(language, static_cast<int>((place + 1) % 7));
    std::string text;
    for (const RunRule& rule : rules) text += (text.empty() ? "" : "; ") + formatRule(rule, words);
    return text;
}

std::string messageNumberText(int currentMessage, bool headerMode) {
    return filled(headerMode ? "Hdr :    " : "Msg :    ", {{6, currentMessage + 1}});
}

}  // namespace signcast
