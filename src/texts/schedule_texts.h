#pragma once

// The texts about a workspace's programme (its schedule file) in the five languages.

#include <string_view>

#include "texts/texts.h"

namespace signcast {

enum class ScheduleText {
    Damaged,         // %1 file name, %2 what is wrong
    LeftOutUntil,    // %1 how many, %2 when the first of them runs ("2026-12-14 11:00")
    LeftOutForGood,  // %1 how many, none of them runs in the coming year
    NotSaved,        // %1 file name, %2 why
    // The Runs dialog of a message, and its button's tip.
    RunsTitle,  // %1 the message's number
    RunsTip,
    From,
    To,
    AnyDate,
    OneYear,
    EveryYear,
    AddRule,
    RemoveRule,
    NoRules,
    CannotRead,  // %1 the rule's row, %2 the word it stopped at
    NoDay,       // %1 the rule's row
    WeekCaption,
    Ok,
    // After the programme changed: the timers installed for the workspace.
    RewriteUnits,
    UnitsNotWritten,  // %1 what went wrong
};

std::string_view scheduleText(Language language, ScheduleText text);
// Short day names by weekday, 0 = Sunday: "Mon", "lun", "Mo".
std::string_view dayName(Language language, int weekday);

}  // namespace signcast
