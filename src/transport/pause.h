#pragma once

// The pauses of sign I/O: the pacing between blocks of a transmission and the waits for a reply.
// Behind an interface so that tests need not wait for real.

namespace signcast {

class Sleeper {
public:
    virtual ~Sleeper() = default;
    virtual void pauseMs(int ms) = 0;
};

// Sleeps until the monotonic clock has advanced by the requested time, however often the sleep is
// interrupted.
class SystemSleeper final : public Sleeper {
public:
    void pauseMs(int ms) override;
};

}  // namespace signcast
