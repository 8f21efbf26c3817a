#include "platform/clock.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <limits>
#include <tuple>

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

auto ordered(const LocalTime& t) {
    return std::tuple(t.year, t.month, t.day, t.hour, t.minute, t.second);
}

}  // namespace

std::int64_t secondsAt(const LocalTime& wall) {
    std::tm tm{};
    tm.tm_year = wall.year - 1900;
    tm.tm_mon = wall.month - 1;
    tm.tm_mday = wall.day;
    tm.tm_hour = wall.hour;
    tm.tm_min = wall.minute;
    tm.tm_sec = wall.second;
    tm.tm_isdst = -1;
    const std::int64_t t = std::mktime(&tm);
    if (ordered(localAt(static_cast<std::time_t>(t))) == ordered(wall)) return t;
    // Skipped by the jump: mktime moved it on by the jump's length (at most two hours anywhere),
    // and before the jump the clock showed less than `wall`.
    std::int64_t low = t - 2 * 3600, high = t;
    while (high - low > 1) {
        const std::int64_t middle = low + (high - low) / 2;
        (ordered(localAt(static_cast<std::time_t>(middle))) < ordered(wall) ? low : high) = middle;
    }
    return high;
}

ClockSetWatch::ClockSetWatch() {
    fd_ = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd_ >= 0 && !arm()) {
        ::close(fd_);
        fd_ = -1;
    }
}

ClockSetWatch::~ClockSetWatch() {
    if (fd_ >= 0) ::close(fd_);
}

// A timer at the end of time that the kernel cancels whenever the clock is set.
bool ClockSetWatch::arm() {
    itimerspec far{};
    far.it_value.tv_sec = std::numeric_limits<std::time_t>::max() / 2;
    return ::timerfd_settime(fd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &far, nullptr) == 0;
}

bool ClockSetWatch::takeAndRearm() {
    if (fd_ < 0) return false;
    std::uint64_t expirations = 0;
    const bool set = ::read(fd_, &expirations, sizeof expirations) < 0 && errno == ECANCELED;
    arm();
    return set;
}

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
