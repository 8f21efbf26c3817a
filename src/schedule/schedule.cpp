/*
 * Turns run rules into the moments at which messages become due or stop being due, and keeps those
 * rules in a text file. Windows are broken into +1 and -1 edges, which forEachChange sorts by time
 * and feeds to a count per message; dueAt and nextRun rest on the same count. Entries stay sorted
 * by message number, since messageBound takes the last one to size the count. The renumber hook
 * joins both halves: it reads the file, moves the rules and writes them back.
 */
#include "schedule/schedule.h"

#include <algorithm>

#include "platform/text_file.h"
#include "texts/schedule_texts.h"

namespace signcast {
namespace {

// 366 rather than 365, to cover a full year across a 29 February too.
constexpr int kDaysAhead = 366;

struct Edge {
    WallMinute at;
    int message;
    int step;  // +1 a window opens, -1 it closes
};

// The rule windows open at each moment, counted per message.
class WindowCount {
public:
    // A message without an entry keeps the initial true in due_; one with rules is due only while
    // its count is above zero. The rules running at `from` are the base that later edges add to.
    WindowCount(const Schedule& schedule, WallMinute from)
        : open_(static_cast<std::size_t>(schedule.messageBound()), 0),
          due_(static_cast<std::size_t>(schedule.messageBound()), true) {
        for (const MessageRule& e : schedule.entries())
            if (e.rule.runsAt(from)) ++open_[static_cast<std::size_t>(e.message)];
        for (const MessageRule& e : schedule.entries())
            due_[static_cast<std::size_t>(e.message)] =
                open_[static_cast<std::size_t>(e.message)] > 0;
    }

    // Applies the edges at one moment; true when what may run changed.
    bool apply(std::vector<Edge>::const_iterator first, std::vector<Edge>::const_iterator last) {
        // All steps are summed before any count is compared. With 09:00-11:00 and 11:00-14:00 on
        // one message, the two edges at 11:00 take the count from 1 back to 1 in either order, so
        // no change is reported.
        for (auto e = first; e != last; ++e) open_[static_cast<std::size_t>(e->message)] += e->step;
        bool changed = false;
        for (auto e = first; e != last; ++e) {
            const auto m = static_cast<std::size_t>(e->message);
            if (due_[m] != (open_[m] > 0)) {
                due_[m] = open_[m] > 0;
                changed = true;
            }
        }
        return changed;
    }

    const DueSet& due() const { return due_; }

private:
    std::vector<int> open_;
    DueSet due_;
};

}  // namespace

std::vector<RunRule> Schedule::rules(int message) const {
    std::vector<RunRule> out;
    for (const MessageRule& e : entries_)
        if (e.message == message) out.push_back(e.rule);
    return out;
}

bool Schedule::scheduled(int message) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [message](const MessageRule& e) { return e.message == message; });
}

void Schedule::setRules(int message, const std::vector<RunRule>& rules) {
    // The old rules go first; inserting before the first higher number then keeps the entries
    // sorted by message.
    std::erase_if(entries_, [message](const MessageRule& e) { return e.message == message; });
    auto at = std::find_if(entries_.begin(), entries_.end(),
                           [message](const MessageRule& e) { return e.message > message; });
    std::vector<MessageRule> added;
    for (const RunRule& rule : rules) added.push_back({message, rule});
    entries_.insert(at, added.begin(), added.end());
}

void Schedule::renumber(const Renumbering& renumbering) {
    std::vector<MessageRule> moved;
    for (const MessageRule& e : entries_) {
        // A number the table does not cover stays as it is; a negative target drops the message's
        // rules.
        const int to = e.message >= 0 && static_cast<std::size_t>(e.message) < renumbering.size()
                           ? renumbering[static_cast<std::size_t>(e.message)]
                           : e.message;
        if (to >= 0) moved.push_back({to, e.rule});
    }
    // Stable, so that a message's rules keep their order.
    std::stable_sort(moved.begin(), moved.end(), [](const MessageRule& a, const MessageRule& b) {
        return a.message < b.message;
    });
    entries_ = std::move(moved);
}

void forEachChange(const Schedule& schedule, WallMinute from, WallMinute until,
                   const std::function<bool(WallMinute, const DueSet&)>& change) {
    WindowCount count(schedule, from);
    if (!change(from, count.due())) return;
    // Windows are laid out a day at a time: the edges of the windows that start on a day all lie
    // before the end of the next, so once a day is added, every edge before it is final.
    std::vector<Edge> pending;
    // Starts a day early, because yesterday's window may still be open: 22:00-02:00 ends at 1440 +
    // 120 = 1560 minutes, which is 02:00 today. The last day laid out settles at or after `until`,
    // so no edge is left pending.
    for (std::int64_t day = dayOf(from) - 1; day * kMinutesPerDay < until; ++day) {
        const WallMinute dayStart = day * kMinutesPerDay;
        for (const MessageRule& e : schedule.entries()) {
            if (!e.rule.startsOn(day)) continue;
            const WallMinute open = dayStart + e.rule.from,
                             close = dayStart + e.rule.endFromDayStart();
            // A window that opened at or before `from` is already in the count, so just its
            // closing is added; one that closed by then adds neither edge.
            if (open > from && open < until) pending.push_back({open, e.message, +1});
            if (close > from && close < until) pending.push_back({close, e.message, -1});
        }
        std::sort(pending.begin(), pending.end(),
                  [](const Edge& a, const Edge& b) { return a.at < b.at; });
        const WallMinute settled = dayStart + kMinutesPerDay;
        auto first = pending.cbegin();
        while (first != pending.cend() && first->at < settled) {
            auto last = first;
            while (last != pending.cend() && last->at == first->at) ++last;
            if (count.apply(first, last) && !change(first->at, count.due())) return;
            first = last;
        }
        // Edges at or after the next midnight wait for the next pass, to be sorted in among that
        // day's own.
        pending.erase(pending.begin(), pending.begin() + (first - pending.cbegin()));
    }
}

DueSet dueAt(const Schedule& schedule, WallMinute moment) {
    return WindowCount(schedule, moment).due();
}

std::optional<WallMinute> nextRun(const Schedule& schedule, const std::vector<int>& messages,
                                  WallMinute from) {
    std::optional<WallMinute> found;
    // The first call is for `from` itself, so a message already due, or one without rules, gives
    // `from` back. An empty list finds nothing.
    forEachChange(schedule, from, from + kDaysAhead * kMinutesPerDay,
                  [&](WallMinute at, const DueSet& due) {
                      for (int m : messages)
                          if (mayRun(due, m)) found = at;
                      return !found;
                  });
    return found;
}

std::filesystem::path schedulePath(const std::filesystem::path& workspace) {
    return workspace / kScheduleFileName;
}

std::string scheduleFileText(const Schedule& schedule) {
    std::string text =
        "# When each message runs: its number as the editor shows it (from 1), then a rule.\n"
        "# A rule: days (mon-fri, sat,sun), a time window (11:00-14:00; 22:00-02:00 passes\n"
        "# midnight), dates (2026-12-01..2026-12-24, or every 12-01..12-24 for every year).\n"
        "# A message without rules runs whenever it is on.\n";
    // Numbers are written one higher than they are held, the reverse of parseSchedule. Just the
    // entries are written, so comment lines a person added are not carried over.
    for (const MessageRule& e : schedule.entries())
        text += std::to_string(e.message + 1) + " " + formatRule(e.rule) + "\n";
    return text;
}

ScheduleRead parseSchedule(std::string_view text) {
    ScheduleRead read;
    read.status = ScheduleRead::Status::Read;
    // Gathered per message first, because setRules replaces what a message has: lines for one
    // message may lie apart in the file, and their order is kept.
    std::vector<std::vector<RunRule>> rules(kMaxMessageNumber + 1);
    int lineNumber = 0;
    const auto damaged = [&](const std::string& what) {
        read.status = ScheduleRead::Status::Damaged;
        read.problem = "line " + std::to_string(lineNumber) + ": " + what;
        read.schedule = {};
        return read;
    };
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.size() > kMaxScheduleLine) return damaged("longer than a line may be");
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string_view::npos || line[start] == '#') continue;
        line.remove_prefix(start);
        const std::size_t space = line.find_first_of(" \t");
        const std::string_view numberText = line.substr(0, space);
        // Numbered as people see them, from 1; kept from 0 as the message files are.
        int message = -1;
        // At most three digits, so stoi cannot overflow. Text that is not a number leaves -1 and
        // "0" becomes -1 as well, so one test refuses both; "12" becomes 11.
        if (numberText.size() <= 3 && std::all_of(numberText.begin(), numberText.end(),
                                                  [](char c) { return c >= '0' && c <= '9'; }))
            message = std::stoi(std::string(numberText)) - 1;
        if (message < 0 || message > kMaxMessageNumber)
            return damaged("cannot read '" + std::string(numberText) + "' as a message number");
        std::string stoppedAt;
        const auto rule = parseRule(
            space == std::string_view::npos ? std::string_view() : line.substr(space), stoppedAt);
        if (!rule) return damaged("cannot read '" + stoppedAt + "'");
        auto& list = rules[static_cast<std::size_t>(message)];
        // Tested before adding: the sixteenth rule is taken, the seventeenth makes the file
        // damaged.
        if (static_cast<int>(list.size()) >= kMaxRulesPerMessage)
            return damaged("more than " + std::to_string(kMaxRulesPerMessage) + " rules for " +
                           std::string(numberText));
        list.push_back(*rule);
    }
    for (std::size_t m = 0; m < rules.size(); ++m)
        if (!rules[m].empty()) read.schedule.setRules(static_cast<int>(m), rules[m]);
    return read;
}

ScheduleRead readSchedule(const std::filesystem::path& workspace) {
    const FileRead file = readFile(schedulePath(workspace), kMaxScheduleFileBytes);
    ScheduleRead read;
    // A missing file is no error: the status stays Missing, ok() holds, and the empty schedule
    // holds no message back.
    if (file.missing()) return read;
    if (!file.ok() || !file.complete) {
        read.status = ScheduleRead::Status::Damaged;
        read.problem = file.ok() ? fileTooLarge().message() : file.error.message();
        return read;
    }
    return parseSchedule(
        std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
}

std::error_code writeSchedule(const std::filesystem::path& workspace, const Schedule& schedule) {
    const std::filesystem::path path = schedulePath(workspace);
    // Removing a file that is not there sets no error, so clearing an already empty schedule
    // succeeds.
    if (schedule.empty()) {
        std::error_code failure;
        std::filesystem::remove(path, failure);
        return failure;
    }
    const std::string text = scheduleFileText(schedule);
    return replaceFileBytes(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void followMessageSet(MessageFiles& files, const std::filesystem::path& workspace,
                      Reports& reports) {
    // The hook holds its own copy of the path but a reference to `reports`, which must outlive it.
    files.setRenumberHook([workspace, &reports](const Renumbering& renumbering) {
        ScheduleRead read = readSchedule(workspace);
        if (!read.ok()) {
            reports.scheduleDamaged(schedulePath(workspace), read.problem);
            return;
        }
        Schedule moved = read.schedule;
        moved.renumber(renumbering);
        // When no rule moved, the file keeps its comments and layout as typed, and a missing file
        // is not created.
        if (moved == read.schedule) return;
        if (std::error_code failure = writeSchedule(workspace, moved))
            reports.saveFailed(schedulePath(workspace), failure);
    });
}

}  // namespace signcast
