/*
 * Fixes the schedule and the moment in start(), which must come before the other calls, so a whole
 * send is judged by one moment however long it takes.
 */
#include "schedule/schedule_filter.h"

namespace signcast {

bool ScheduleFilter::start() {
    ScheduleRead read = readSchedule(workspace_);
    // On failure the members keep their earlier values.
    if (!read.ok()) {
        reports_.scheduleDamaged(schedulePath(workspace_), read.problem);
        return false;
    }
    schedule_ = std::move(read.schedule);
    moment_ = wallMinuteOf(clock_.now());
    due_ = dueAt(schedule_, moment_);
    return true;
}

bool ScheduleFilter::runs(int message) const { return mayRun(due_, message); }

std::string ScheduleFilter::nextRun(const std::vector<int>& messages) const {
    const auto at = signcast::nextRun(schedule_, messages, moment_);
    return at ? formatWallMinute(*at) : std::string();
}

}  // namespace signcast
