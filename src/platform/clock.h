#pragma once

// The local calendar clock and the process clock, behind an interface so that tests can fix them.

#include <cstdint>
#include <vector>

namespace signcast {

struct LocalTime {
    int year = 2000;  // four digits
    int month = 1;    // 1..12
    int day = 1;      // 1..31
    int hour = 0;     // 0..23
    int minute = 0;
    int second = 0;
    int weekday = 0;  // 0 = Sunday
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalTime now() const = 0;
    // Milliseconds since an arbitrary start, for measuring intervals.
    virtual std::int64_t elapsedMs() const = 0;
};

class SystemClock final : public Clock {
public:
    LocalTime now() const override;
    std::int64_t elapsedMs() const override;
};

// Where the local clock jumps forward (summer time starts): on that day the wall-clock times from
// `from` up to `to` never happen. Found in the time zone of the process (TZ).
struct ClockJump {
    LocalTime from;  // the last moment before the jump, shown one second later as `to`
    LocalTime to;
};
// The jumps between two moments, in seconds since 1970-01-01 UTC.
std::vector<ClockJump> forwardJumps(std::int64_t fromSeconds, std::int64_t untilSeconds);

// The first second since 1970-01-01 UTC at which the local clock shows `wall` or later: a time
// that the jump to summer time skips gives the moment of the jump; in the hour autumn repeats,
// the first of the two.
std::int64_t secondsAt(const LocalTime& wall);

// Wakes when the system clock is set (by hand, by time synchronisation, or on waking from
// sleep): its descriptor turns readable then. Descriptor -1 where the system cannot tell.
class ClockSetWatch {
public:
    ClockSetWatch();
    ~ClockSetWatch();
    ClockSetWatch(const ClockSetWatch&) = delete;
    ClockSetWatch& operator=(const ClockSetWatch&) = delete;
    int descriptor() const { return fd_; }
    // Takes the news and watches again; true when the clock had been set.
    bool takeAndRearm();

private:
    bool arm();
    int fd_ = -1;
};

// A clock that stands still at the time it was given; tests move it by hand.
class FixedClock final : public Clock {
public:
    explicit FixedClock(LocalTime time) : time_(time) {}
    LocalTime now() const override { return time_; }
    std::int64_t elapsedMs() const override { return 0; }
    void set(LocalTime time) { time_ = time; }

private:
    LocalTime time_;
};

}  // namespace signcast
