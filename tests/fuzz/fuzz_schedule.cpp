// A schedule file of any content: it reads as a programme or as damaged with a line named, and
// what it reads is written back as the same programme, whose week, warnings and units can be
// made.

#include <cstdlib>

#include "fuzz_support.h"
#include "schedule/schedule.h"
#include "schedule/schedule_warnings.h"
#include "schedule/timer_units.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace signcast;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ScheduleRead read = parseSchedule(text);
    if (!read.ok()) {
        if (read.problem.rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    // Written and read again, the programme is the same.
    const ScheduleRead again = parseSchedule(scheduleFileText(read.schedule));
    if (!again.ok() || !(again.schedule == read.schedule)) std::abort();

    const WallMinute from = daysFromCivil(2026, 12, 14) * kMinutesPerDay;
    std::size_t changes = 0;
    forEachChange(read.schedule, from, from + 7 * kMinutesPerDay,
                  [&](WallMinute, const DueSet& due) {
                      changes += due.size();
                      return true;
                  });
    // Every message with rules is on, with one more that has none (the sign never goes dark).
    std::vector<int> on;
    for (const MessageRule& e : read.schedule.entries())
        if (on.empty() || on.back() != e.message) on.push_back(e.message);
    std::size_t warned = 0;
    for (const ScheduleWarning& w : scheduleWarnings(read.schedule, on, from))
        warned += scheduleWarningMessage(Language::German, w).size();
    on.push_back(read.schedule.messageBound());
    if (scheduleWarnings(read.schedule, on, from).size() > kMaxScheduleWarnings) std::abort();
    std::string problem;
    volatile std::size_t used =
        changes + warned + calendarLines(read.schedule, {}).size() +
        cronLines(read.schedule, "/srv/sign", "/usr/bin/signcast-cli", problem).size();
    (void)used;
    return 0;
}
