#pragma once

// The programme's waking, left to the machine: a systemd service that runs `signcast-cli send
// --all` in the workspace and a timer whose OnCalendar= lines are the programme's change times,
// or crontab lines for a machine without systemd. There is no daemon of our own.
//
// Change times are local wall-clock times. A change time that the clock skips when summer time
// starts (02:30 on that night in Europe) takes effect once, as the clock jumps (03:00): systemd
// passes over such a time, so the timer gets a line for that moment of each of the coming years.
// A change time that the clock shows twice when summer time ends takes effect once, the first
// time, as systemd and cron both fire it once. A daily send at 03:30 sets the sign's clock after
// either change.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "schedule/schedule.h"

namespace signcast {

enum class UnitScope { System, User };

// systemd's escaping of a path for a unit name, as `systemd-escape --path` does.
std::string escapeUnitPath(const std::filesystem::path& path);
// "signcast-send-<escaped workspace path>", without a suffix.
std::string unitName(const std::filesystem::path& workspace);

// OnCalendar= expressions: each rule's start and end, the moments when the clock jumps past one
// of them (from `jumps`, the clock's forward jumps in the years the units cover), the daily send.
std::vector<std::string> calendarLines(const Schedule& schedule,
                                       const std::vector<ClockJump>& jumps);
// The clock's forward jumps in the five years from now, as the units cover them.
std::vector<ClockJump> comingJumps();

// The unit files' text. `user` runs the service of a system unit (empty: root).
std::string serviceUnit(const std::filesystem::path& workspace,
                        const std::filesystem::path& program, const std::string& user);
std::string timerUnit(const std::filesystem::path& workspace,
                      const std::vector<std::string>& calendar);

// Crontab lines for the same change times and the daily send. Cron cannot name a year, and
// cannot ask for a weekday and a date together, so a line may fire on more days than the rule
// runs on; the send then finds nothing changed. Empty, with `problem` set, for a path that a
// crontab line cannot hold (a line break).
std::vector<std::string> cronLines(const Schedule& schedule, const std::filesystem::path& workspace,
                                   const std::filesystem::path& program, std::string& problem);

// Where the units go: /etc/systemd/system, or the user's systemd/user configuration folder.
std::optional<std::filesystem::path> unitFolder(UnitScope scope);

// Writes the service and the timer, both or neither. Returns what went wrong, or empty.
std::string installUnits(const std::filesystem::path& folder, const std::string& name,
                         const std::string& service, const std::string& timer);
// What `schedule install` writes for `workspace` in the folder of `scope`: the service that runs
// `program` (signcast-cli) there, as the workspace's owner for a system unit, and the timer of the
// programme's change times. Returns what went wrong, or empty; `folder` and `name` say where.
std::string installWorkspaceUnits(const Schedule& schedule, const std::filesystem::path& workspace,
                                  const std::filesystem::path& program, UnitScope scope,
                                  std::filesystem::path& folder, std::string& name);
// The scopes whose folder holds a timer of `workspace`: where a changed programme goes.
std::vector<UnitScope> installedScopes(const std::filesystem::path& workspace);

// Removes them (and the timer's enabling link); false when there were none.
bool removeUnits(const std::filesystem::path& folder, const std::string& name,
                 std::string& problem);

}  // namespace signcast
