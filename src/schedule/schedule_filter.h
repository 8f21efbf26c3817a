#pragma once

// The workspace's programme as Send All's filter: as a send starts it reads the schedule file and
// takes the moment from the clock, and from then on says which messages are due.

#include <filesystem>

#include "platform/clock.h"
#include "protocol/run_filter.h"
#include "schedule/schedule.h"
#include "texts/reports.h"

namespace signcast {

class ScheduleFilter final : public RunFilter {
public:
    ScheduleFilter(std::filesystem::path workspace, const Clock& clock, Reports& reports)
        : workspace_(std::move(workspace)), clock_(clock), reports_(reports) {}

    // False, after reporting it, when the schedule file is damaged.
    bool start() override;
    bool runs(int message) const override;
    std::string nextRun(const std::vector<int>& messages) const override;

private:
    std::filesystem::path workspace_;
    const Clock& clock_;
    Reports& reports_;
    Schedule schedule_;
    DueSet due_;
    WallMinute moment_ = 0;
};

}  // namespace signcast
