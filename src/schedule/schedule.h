#pragma once

// A workspace's programme: the run rules of its messages, kept in the schedule file beside the
// message files (which it never changes, as the sign reads those), and what runs when.
//
// A message without rules runs whenever it is on, so a workspace without a schedule file sends
// as it always has. A message with rules runs while one of them lets it.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "schedule/run_rule.h"
#include "store/message_files.h"

namespace signcast {

inline constexpr char kScheduleFileName[] = "schedule.txt";
// Bounds on what the file may hold: it is outside input.
inline constexpr std::size_t kMaxScheduleFileBytes = 256 * 1024;
inline constexpr std::size_t kMaxScheduleLine = 512;
inline constexpr int kMaxRulesPerMessage = 16;

struct MessageRule {
    int message = 0;
    RunRule rule;
    bool operator==(const MessageRule&) const = default;
};

class Schedule {
public:
    // Rules in message order; a message's rules keep the order they were given in.
    const std::vector<MessageRule>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    // One past the highest message number with rules.
    int messageBound() const { return entries_.empty() ? 0 : entries_.back().message + 1; }

    std::vector<RunRule> rules(int message) const;
    bool scheduled(int message) const;
    // Replaces a message's rules; an empty list clears them.
    void setRules(int message, const std::vector<RunRule>& rules);
    // The rules follow their messages through a delete or an insert of the message set.
    void renumber(const Renumbering& renumbering);

    bool operator==(const Schedule&) const = default;

private:
    std::vector<MessageRule> entries_;
};

// Which messages may run, by message number; a message without rules always may.
using DueSet = std::vector<bool>;
// Whether `due` lets message `message` run: one past the set's end has no rules.
inline bool mayRun(const DueSet& due, int message) {
    return message < 0 || static_cast<std::size_t>(message) >= due.size() ||
           due[static_cast<std::size_t>(message)];
}

// Calls `change(at, due)` for the moment `from` and then for every later moment before `until`
// at which what may run changes, in order, until `change` returns false.
void forEachChange(const Schedule& schedule, WallMinute from, WallMinute until,
                   const std::function<bool(WallMinute, const DueSet&)>& change);
DueSet dueAt(const Schedule& schedule, WallMinute moment);
// The first moment from `from` on, within a year, at which one of `messages` may run.
std::optional<WallMinute> nextRun(const Schedule& schedule, const std::vector<int>& messages,
                                  WallMinute from);

// What reading the schedule file gave.
struct ScheduleRead {
    enum class Status { Missing, Read, Damaged } status = Status::Missing;
    Schedule schedule;
    std::string problem;  // when damaged: "line 3: cannot read 'mon-fry'", or the read error
    bool ok() const { return status != Status::Damaged; }
};

std::filesystem::path schedulePath(const std::filesystem::path& workspace);
ScheduleRead readSchedule(const std::filesystem::path& workspace);
// The file's text, and the text read back; a damaged line names its number and the word.
std::string scheduleFileText(const Schedule& schedule);
ScheduleRead parseSchedule(std::string_view text);
// Replaces the file crash-safely; an empty schedule removes it.
std::error_code writeSchedule(const std::filesystem::path& workspace, const Schedule& schedule);

// Has the workspace's schedule follow the message set's deletes and inserts. A damaged file is
// reported and left as it is.
void followMessageSet(MessageFiles& files, const std::filesystem::path& workspace,
                      Reports& reports);

}  // namespace signcast
