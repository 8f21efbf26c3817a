#pragma once

// The editor's own sends at the change times of the workspace's programme, for an editor left
// open all day: while they are on, a timer stands at the next change time; there Send All runs
// and the timer is set for the change after. It is set again when the workspace's files change
// (the programme among them) and when the system clock is set. Nothing polls.

#include <QFileSystemWatcher>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/clock.h"
#include "schedule/run_rule.h"

namespace signcast {

class ScheduledSends final : public QObject {
    Q_OBJECT
public:
    // `send` runs Send All; `ready` says whether it may run now (no sign I/O nor a box under
    // way), and when not, the send waits a few seconds and asks again.
    ScheduledSends(std::filesystem::path workspace, const Clock& clock, std::function<void()> send,
                   std::function<bool()> ready);
    ~ScheduledSends() override;

    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    // The change time the timer stands at; none when off, or when the programme changes nothing
    // in the coming year (or cannot be read).
    std::optional<WallMinute> nextChange() const { return next_; }
    const QTimer& timer() const { return timer_; }

    // Plans the timer from the clock's moment.
    void replan();
    // The timer ran out: sends when the change time has come, then plans the next one.
    void timeUp();
    // The system clock was set: a change time it passed is sent now, and the next one planned.
    void clockSet();

    static constexpr int kRetryMs = 5000;

signals:
    // The next change time is another one (the status line shows it).
    void planned();

private:
    std::filesystem::path workspace_;
    const Clock& clock_;
    std::function<void()> send_;
    std::function<bool()> ready_;
    bool enabled_ = false;
    std::optional<WallMinute> next_;
    // The change time last sent at: when autumn repeats an hour, its changes are not sent again.
    std::optional<WallMinute> sentAt_;
    QTimer timer_;
    QFileSystemWatcher watcher_;
    ClockSetWatch clockWatch_;
    std::unique_ptr<QSocketNotifier> clockNotifier_;
};

}  // namespace signcast
