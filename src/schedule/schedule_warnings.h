#pragma once

// What may be wrong with a programme, as the Play window warns of it: times in the coming week
// when none of the messages that are on runs (the sign goes dark), a message that is on and never
// runs, and two rules of one message that let it run at the same moment.

#include <string>
#include <vector>

#include "schedule/schedule.h"
#include "texts/texts.h"

namespace signcast {

// The list stays short enough to read, whatever the programme holds.
inline constexpr std::size_t kMaxScheduleWarnings = 64;

struct ScheduleWarning {
    enum class Kind { Dark, DarkForGood, DatesPast, DaysMissDates, NotThisYear, Overlap };
    Kind kind = Kind::Dark;
    int message = -1;  // by its file number (msg0 is 0); none for the dark times
    // Dark: from `from` until `until`; DarkForGood: from `from`; Overlap: `from` is the first
    // moment both rules run.
    WallMinute from = 0;
    WallMinute until = 0;
    RunRule first, second;  // Overlap: the two rules, in the order the message holds them
    bool operator==(const ScheduleWarning&) const = default;
};

// The warnings for the week from `from`, about the messages in `messagesOn` (the ones that are on,
// by file number): dark times first, then messages that never run, then overlapping rules.
std::vector<ScheduleWarning> scheduleWarnings(const Schedule& schedule,
                                              const std::vector<int>& messagesOn, WallMinute from);

// The warning as the user reads it, with messages counted from 1 as the editor shows them.
std::string scheduleWarningMessage(Language language, const ScheduleWarning& warning);
// "Sat 2026-12-19 14:00".
std::string shownMoment(Language language, WallMinute moment);

}  // namespace signcast
