// The programme's cost: the change times of a year for 500 messages of 3 rules each, and the
// share of a 9600-baud Send All (466 bytes a second with the protocol's pauses) that reading the
// schedule file and choosing what is due takes.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "protocol/captured_send.h"
#include "schedule/schedule.h"
#include "schedule/schedule_filter.h"
#include "schedule/timer_units.h"
#include "support/workspace.h"

namespace signcast {
namespace {

using namespace signcast::testing;

class QuietUi final : public Ui {
public:
    BoxAnswer showBox(const MessageBox&) override { return BoxAnswer::Ok; }
};

constexpr double kSerialBytesPerSecond = 466.0;

// Rules as shops write them: opening hours, lunch, evenings past midnight, a season, a holiday.
RunRule ruleFor(int message, int which) {
    const char* forms[] = {"mon-fri 11:00-14:00", "sat,sun 09:30-18:00",
                           "fri,sat 22:00-02:00", "mon-sat 08:00-20:00 2027-11-20..2028-01-06",
                           "every 12-24..12-26",  "tue-thu 07:15-09:45"};
    std::string stoppedAt;
    RunRule rule = *parseRule(forms[(message + which * 2) % 6], stoppedAt);
    // Spread the windows over the day so that the messages change at many moments.
    if (rule.to > rule.from) {
        const int shift = (message * 7 + which * 13) % 60;
        rule.from += shift;
        rule.to = std::min(rule.to + shift, kMinutesPerDay);
    }
    return rule;
}

Schedule scheduleOf(int messages) {
    Schedule s;
    for (int m = 0; m < messages; ++m) s.setRules(m, {ruleFor(m, 0), ruleFor(m, 1), ruleFor(m, 2)});
    return s;
}

void changeTimesOfAYear(benchmark::State& state) {
    const Schedule schedule = scheduleOf(500);
    const WallMinute from = daysFromCivil(2027, 1, 1) * kMinutesPerDay;
    std::int64_t changes = 0;
    for (auto _ : state) {
        changes = 0;
        forEachChange(schedule, from, from + 365 * kMinutesPerDay, [&](WallMinute, const DueSet&) {
            ++changes;
            return true;
        });
        benchmark::DoNotOptimize(changes);
    }
    state.counters["changes"] = static_cast<double>(changes);
}
BENCHMARK(changeTimesOfAYear)->Unit(benchmark::kMillisecond);

void timerLinesOfAYear(benchmark::State& state) {
    const Schedule schedule = scheduleOf(500);
    const std::vector<ClockJump> jumps = comingJumps();
    std::size_t lines = 0;
    for (auto _ : state) {
        lines = calendarLines(schedule, jumps).size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(timerLinesOfAYear)->Unit(benchmark::kMillisecond);

// What `send --all` spends on the programme: the file read, what is due, when the rest runs.
void scheduleShareOfSendAll(benchmark::State& state) {
    constexpr int kMessages = 80;
    TempFolder dir;
    makeWorkspace(dir, "HALL160");
    writeProfileString(dir / "HALL160.ini", "Display", "Number of messages",
                       std::to_string(kMessages));
    QuietUi ui;
    Reports reports(ui);
    Settings settings;
    if (readSettings(dir.path(), settings, reports) == ReadStatus::Fatal)
        return state.SkipWithError("settings");
    MessageBuffer buffer(settings.colourModel());
    clearBuffer(buffer, ClearKind::FullReset);
    MessageFiles files(dir.path(), settings, reports);
    for (int n = 0; n < kMessages; ++n) {
        const std::string text = "Special " + std::to_string(n) + ": roast chicken, only 12.50";
        clearBuffer(buffer, ClearKind::KeepAttributes);
        for (char c : text)
            buffer.text.chars[static_cast<std::size_t>(buffer.length++)] =
                static_cast<std::uint8_t>(c);
        if (files.saveMessage(buffer, n) != SaveStatus::Saved) return state.SkipWithError("save");
    }
    if (writeSchedule(dir.path(), scheduleOf(kMessages))) return state.SkipWithError("schedule");

    // What Send All sends at that moment, for the link's time.
    FixedClock clock(LocalTime{2027, 12, 16, 12, 0, 0, 4});
    ScheduleFilter sent(dir.path(), clock, reports);
    const std::vector<std::uint8_t> bytes =
        captureSend(settings, buffer, files, ui, clock, [&](SendOperations& ops) {
            ops.setRunFilter(&sent);
            return ops.sendAllSequence(EditedMessage::AlreadySaved);
        }).bytes;
    if (bytes.empty()) return state.SkipWithError("nothing was built");

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ScheduleFilter filter(dir.path(), clock, reports);
        if (!filter.start()) return state.SkipWithError("the schedule was not read");
        std::vector<int> leftOut;
        for (int m = 0; m < kMessages; ++m)
            if (!filter.runs(m)) leftOut.push_back(m);
        benchmark::DoNotOptimize(filter.nextRun(leftOut));
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    const double schedule = spent.count() / static_cast<double>(state.iterations());
    const double serialSeconds = static_cast<double>(bytes.size()) / kSerialBytesPerSecond;
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["serial_s"] = serialSeconds;
    state.counters["percent_of_serial"] = 100.0 * schedule / serialSeconds;
}
BENCHMARK(scheduleShareOfSendAll)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace signcast

BENCHMARK_MAIN();
