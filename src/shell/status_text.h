#pragma once

// The fixed-width texts of the status line and of the message bar's message number: a template
// whose digit fields take the numbers, left-aligned, the rest of a field keeping its blanks.

#include <string>
#include <vector>

#include "schedule/run_rule.h"
#include "texts/texts.h"

namespace signcast {

struct StatusInput {
    int protocol = 1;
    bool headerMode = false;
    int currentMessage = 0;  // 0-based
    int lastMessage = 0;     // number of the set's last message, 0-based
    int breaksBeforeCaret = 0;
    int linesPerPage = 1;
};

// "Page 1  - Message 13 / 41" and its header and eight-line forms.
std::string statusText(const StatusInput& input);
// "Msg : 13 " or "Hdr : 13 ".
std::string messageNumberText(int currentMessage, bool headerMode);
// "Mon-Fri 11:00-14:00; Sat 10:00-12:00": a message's run rules with the language's day names;
// empty when it has none.
std::string runsSummary(const std::vector<RunRule>& rules, Language language);

}  // namespace signcast
