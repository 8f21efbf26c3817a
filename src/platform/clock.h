#pragma once

// The local calendar clock and the process clock, behind an interface so that tests can fix them.

#include <cstdint>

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
