#include "shell/scheduled_sends.h"

#include <algorithm>

#include "schedule/schedule.h"

namespace signcast {
namespace {

constexpr int kYearDays = 366;
// A QTimer counts in int milliseconds: a change further off is reached in steps.
constexpr std::int64_t kLongestWaitMs = 24LL * 3600 * 1000;

// The first moment after `after`, within a year, at which what may run changes.
std::optional<WallMinute> changeAfter(const Schedule& schedule, WallMinute after) {
    std::optional<WallMinute> found;
    forEachChange(schedule, after, after + kYearDays * kMinutesPerDay,
                  [&](WallMinute at, const DueSet&) {
                      if (at > after) found = at;
                      return !found;
                  });
    return found;
}

}  // namespace

ScheduledSends::ScheduledSends(std::filesystem::path workspace, const Clock& clock,
                               std::function<void()> send, std::function<bool()> ready)
    : workspace_(std::move(workspace)),
      clock_(clock),
      send_(std::move(send)),
      ready_(std::move(ready)) {
    timer_.setSingleShot(true);
    // A coarse timer may be off by minutes over an hour.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &ScheduledSends::timeUp);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &ScheduledSends::replan);
    if (clockWatch_.descriptor() >= 0) {
        clockNotifier_ =
            std::make_unique<QSocketNotifier>(clockWatch_.descriptor(), QSocketNotifier::Read);
        connect(clockNotifier_.get(), &QSocketNotifier::activated, this, [this] {
            if (clockWatch_.takeAndRearm()) clockSet();
        });
    }
}

ScheduledSends::~ScheduledSends() = default;

void ScheduledSends::setEnabled(bool on) {
    enabled_ = on;
    // The schedule file is replaced by a rename: the folder tells of it.
    const QString folder = QString::fromStdString(workspace_.string());
    if (on && watcher_.directories().isEmpty()) watcher_.addPath(folder);
    if (!on && !watcher_.directories().isEmpty()) watcher_.removePath(folder);
    sentAt_.reset();
    replan();
}

void ScheduledSends::replan() {
    const std::optional<WallMinute> before = next_;
    next_.reset();
    timer_.stop();
    if (enabled_) {
        const LocalTime now = clock_.now();
        const ScheduleRead read = readSchedule(workspace_);
        // A damaged file is reported by the sends themselves; the timer waits for it mended.
        if (read.ok())
            next_ = changeAfter(read.schedule, std::max(wallMinuteOf(now), sentAt_.value_or(0)));
        if (next_) {
            const std::int64_t waitMs = (secondsAt(localTimeOf(*next_)) - secondsAt(now)) * 1000;
            timer_.start(static_cast<int>(std::clamp<std::int64_t>(waitMs, 0, kLongestWaitMs)));
        }
    }
    if (next_ != before) emit planned();
}

void ScheduledSends::timeUp() {
    if (!enabled_) return;
    if (next_ && wallMinuteOf(clock_.now()) >= *next_) {
        if (!ready_()) {
            timer_.start(kRetryMs);
            return;
        }
        sentAt_ = next_;
        send_();
    }
    replan();
}

void ScheduledSends::clockSet() {
    // Set back, the clock may meet the last change again, and should; set on past the planned
    // change (or woken from sleep after it), the sign gets what is due now.
    sentAt_.reset();
    timeUp();
}

}  // namespace signcast
