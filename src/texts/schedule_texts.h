#pragma once

// The texts about a workspace's programme (its schedule file) in the five languages.

#include <string_view>

#include "texts/texts.h"

namespace signcast {

enum class ScheduleText {
    Damaged,         // %1 file name, %2 what is wrong
    LeftOutUntil,    // %1 how many, %2 when the first of them runs ("2026-12-14 11:00")
    LeftOutForGood,  // %1 how many, none of them runs in the coming year
};

std::string_view scheduleText(Language language, ScheduleText text);

}  // namespace signcast
