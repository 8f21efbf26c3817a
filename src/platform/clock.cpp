#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace signcast {

namespace {

LocalTime localAt(std::time_t t, long* offset = nullptr) {
    std::tm tm{};
    localtime_r(&t, &tm);
    if (offset) *offset = tm.tm_gmtoff;
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
            tm.tm_min,         tm.tm_sec,     tm.tm_wday};
}

long offsetAt(std::time_t t) {
    long offset = 0;
    localAt(t, &offset);
    return offset;
}

}  // namespace

LocalTime SystemClock::now() const { return localAt(std::time(nullptr)); }

std::vector<ClockJump> forwardJumps(std::int64_t fromSeconds, std::int64_t untilSeconds) {
    // Zones change their offset at most a few times a year and never twice within an hour: an
    // hourly walk finds each change, and halving finds its second.
    constexpr std::int64_t kStep = 3600;
    std::vector<ClockJump> jumps;
    for (std::int64_t t = fromSeconds; t < untilSeconds; t += kStep) {
        const long before = offsetAt(static_cast<std::time_t>(t));
        const long after = offsetAt(static_cast<std::time_t>(t + kStep));
        if (after <= before) continue;
        std::int64_t low = t, high = t + kStep;  // offset(low) == before, offset(high) == after
        while (high - low > 1) {
            const std::int64_t middle = low + (high - low) / 2;
            (offsetAt(static_cast<std::time_t>(middle)) == before ? low : high) = middle;
        }
        jumps.push_back(
            {localAt(static_cast<std::time_t>(low)), localAt(static_cast<std::time_t>(high))});
    }
    return jumps;
}

std::int64_t SystemClock::elapsedMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace signcast
