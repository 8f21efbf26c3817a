#pragma once

// What the Play window warns of in a workspace's programme, in the five languages: times when
// nothing runs and the sign goes dark, messages that never run, rules of one message that overlap.

#include <string_view>

#include "texts/texts.h"

namespace signcast {

enum class ScheduleWarningText {
    Dark,           // %1 from, %2 until ("Sat 2026-12-19 14:00")
    DarkForGood,    // %1 from; nothing runs in the coming year after it
    DatesPast,      // %1 the message
    DaysMissDates,  // %1 the message
    NotThisYear,    // %1 the message
    Overlap,        // %1 the message, %2 and %3 the two rules, %4 the first moment both run
};

std::string_view scheduleWarningText(Language language, ScheduleWarningText text);

}  // namespace signcast
