/*
 * Checks a schedule for the messages that are on: stretches in which none of them runs, messages
 * with no run within a year, and rules of one message that overlap. The three checks append to one
 * list and share its limit, so their order in scheduleWarnings decides which warnings get a place
 * first. The first two follow the schedule's changes over time, while the third compares rules in
 * pairs. The text is made separately, from the kind and fields of a finished warning.
 */
#include "schedule/schedule_warnings.h"

#include <algorithm>
#include <optional>

#include "texts/schedule_texts.h"
#include "texts/schedule_warning_texts.h"
#include "texts/workspace_texts.h"

namespace signcast {
namespace {

constexpr int kWeekDays = 7;
constexpr int kYearDays = 366;
constexpr int kWeekMinutes = kWeekDays * kMinutesPerDay;

bool isDue(const DueSet& due, int message) {
    return message < 0 || static_cast<std::size_t>(message) >= due.size() ||
           due[static_cast<std::size_t>(message)];
}

bool full(const std::vector<ScheduleWarning>& warnings) {
    return warnings.size() >= kMaxScheduleWarnings;
}

void darkTimes(const Schedule& schedule, const std::vector<int>& on, WallMinute from,
               std::vector<ScheduleWarning>& warnings) {
    // A message without rules runs whenever it is on: the sign never goes dark.
    if (std::any_of(on.begin(), on.end(), [&](int m) { return !schedule.scheduled(m); })) return;
    const WallMinute weekEnd = from + kWeekMinutes;
    std::optional<WallMinute> darkSince;
    // The first call is for `from` itself, so a sign already dark has its span start there. With
    // mon-fri 11:00-14:00 alone, Monday 14:00 opens a span and Tuesday 11:00 closes and reports
    // it.
    forEachChange(schedule, from, weekEnd, [&](WallMinute at, const DueSet& due) {
        const bool lit = std::any_of(on.begin(), on.end(), [&](int m) { return isDue(due, m); });
        if (!lit && !darkSince) darkSince = at;
        if (lit && darkSince) {
            warnings.push_back({ScheduleWarning::Kind::Dark, -1, *darkSince, at, {}, {}});
            darkSince.reset();
        }
        return !full(warnings);
    });
    // The walk stops short of weekEnd and nextRun begins at it, so a message that becomes due at
    // that very moment still ends the span. With no message on, the result is DarkForGood.
    if (!darkSince || full(warnings)) return;
    // Dark as the week ends: the span lasts until the next message runs.
    if (const auto lit = on.empty() ? std::nullopt : nextRun(schedule, on, weekEnd))
        warnings.push_back({ScheduleWarning::Kind::Dark, -1, *darkSince, *lit, {}, {}});
    else
        warnings.push_back({ScheduleWarning::Kind::DarkForGood, -1, *darkSince, 0, {}, {}});
}

std::int64_t dayNumber(const Date& d) { return daysFromCivil(d.year, d.month, d.day); }

// Why a rule does not run in the coming year.
enum class Fate { Misses, Past, Later };

Fate fateOf(const RunRule& rule, WallMinute from) {
    // Only a one-year range can miss its weekdays or be over for good. An every-year range such as
    // 02-29..02-29 may just wait longer than the days searched.
    if (rule.dates != DateRange::OneYear) return Fate::Later;
    const std::int64_t first = dayNumber(rule.first), last = dayNumber(rule.last);
    // Seven days or more hold every weekday; a shorter range may hold none of the rule's.
    bool meets = last - first >= kWeekDays;
    // Runs at most seven times, as longer ranges are settled above. Exactly seven days (last -
    // first = 6) are scanned here and hold each weekday once.
    for (std::int64_t day = first; !meets && day <= last; ++day) meets = rule.startsOn(day);
    if (!meets) return Fate::Misses;
    return last * kMinutesPerDay + rule.endFromDayStart() <= from ? Fate::Past : Fate::Later;
}

void neverRuns(const Schedule& schedule, const std::vector<int>& on, WallMinute from,
               std::vector<ScheduleWarning>& warnings) {
    for (int m : on) {
        if (full(warnings)) return;
        // Goes on only for messages that have rules but no run in the next 366 days.
        if (!schedule.scheduled(m) || nextRun(schedule, {m}, from)) continue;
        bool later = false, allMiss = true;
        for (const RunRule& rule : schedule.rules(m)) {
            const Fate fate = fateOf(rule, from);
            later = later || fate == Fate::Later;
            allMiss = allMiss && fate == Fate::Misses;
        }
        // One rule still to come outweighs the others. A mix of missed and past rules counts as
        // past, since DaysMissDates needs all of them to miss.
        const auto kind = later     ? ScheduleWarning::Kind::NotThisYear
                          : allMiss ? ScheduleWarning::Kind::DaysMissDates
                                    : ScheduleWarning::Kind::DatesPast;
        warnings.push_back({kind, m, 0, 0, {}, {}});
    }
}

// The rule's windows within a week, dates aside: [start, end) in minutes from Sunday 00:00.
std::vector<std::pair<int, int>> weeklyWindows(const RunRule& rule) {
    std::vector<std::pair<int, int>> windows;
    for (int d = 0; d < kWeekDays; ++d)
        if (rule.days & 1 << d)
            windows.push_back(
                {d * kMinutesPerDay + rule.from, d * kMinutesPerDay + rule.endFromDayStart()});
    return windows;
}

// Shifting by a week joins its two ends: Saturday 22:00-02:00 is [9960, 10200) and Sunday
// 00:00-06:00 is [0, 360), which 10080 minutes on becomes [10080, 10440), so they meet. Windows
// that just touch do not.
bool meetInTheWeek(const RunRule& a, const RunRule& b) {
    for (const auto& [aStart, aEnd] : weeklyWindows(a))
        for (const auto& [bStart, bEnd] : weeklyWindows(b))
            for (int shift : {-kWeekMinutes, 0, kWeekMinutes})
                if (std::max(aStart, bStart + shift) < std::min(aEnd, bEnd + shift)) return true;
    return false;
}

// The days a rule's windows may start on, clamped to [low, high].
std::pair<std::int64_t, std::int64_t> dayRange(const RunRule& rule, std::int64_t low,
                                               std::int64_t high) {
    // Every-year ranges are not narrowed here; startsOn tests their dates day by day.
    if (rule.dates != DateRange::OneYear) return {low, high};
    return {std::max(low, dayNumber(rule.first)), std::min(high, dayNumber(rule.last))};
}

// The first moment from `from` on, within a year, at which both rules let the message run.
std::optional<WallMinute> firstOverlap(const RunRule& a, const RunRule& b, WallMinute from) {
    // Dates can only take windows away, so rules that do not meet in a plain week need no search
    // by day.
    if (!meetInTheWeek(a, b)) return std::nullopt;
    const std::int64_t today = dayOf(from);
    // Yesterday is included for a window that is still open after midnight.
    const auto [aLow, aHigh] = dayRange(a, today - 1, today + kYearDays);
    const auto [bLow, bHigh] = dayRange(b, today - 1, today + kYearDays);
    // A window reaches into the next day at most: start days more than one apart never meet.
    if (aLow > aHigh || bLow > bHigh || aLow > bHigh + 1 || bLow > aHigh + 1) return std::nullopt;
    // No window lasts over 1440 minutes, so the windows of `a` do not overlap one another, and the
    // first match by rising day is the earliest.
    for (std::int64_t day = std::max(aLow, bLow - 1); day <= std::min(aHigh, bHigh + 1); ++day) {
        if (!a.startsOn(day)) continue;
        const WallMinute aStart = day * kMinutesPerDay + a.from,
                         aEnd = day * kMinutesPerDay + a.endFromDayStart();
        // With `a` on Friday 22:00-02:00 and `b` on Saturday 01:00-03:00, the match comes at day +
        // 1, from Saturday 01:00 to 02:00.
        for (std::int64_t other = day - 1; other <= day + 1; ++other) {
            if (!b.startsOn(other)) continue;
            // Taking `from` into the maximum dates an overlap already under way from now.
            const WallMinute start = std::max({aStart, other * kMinutesPerDay + b.from, from});
            const WallMinute end = std::min(aEnd, other * kMinutesPerDay + b.endFromDayStart());
            if (start < end) return start;
        }
    }
    return std::nullopt;
}

void overlaps(const Schedule& schedule, const std::vector<int>& on, WallMinute from,
              std::vector<ScheduleWarning>& warnings) {
    for (int m : on) {
        const std::vector<RunRule> rules = schedule.rules(m);
        // Each pair is taken once and gives at most one warning, for its first overlap; two equal
        // rules count too.
        for (std::size_t i = 0; i < rules.size(); ++i)
            for (std::size_t j = i + 1; j < rules.size(); ++j) {
                if (full(warnings)) return;
                if (const auto at = firstOverlap(rules[i], rules[j], from))
                    warnings.push_back(
                        {ScheduleWarning::Kind::Overlap, m, *at, 0, rules[i], rules[j]});
            }
    }
}

}  // namespace

std::vector<ScheduleWarning> scheduleWarnings(const Schedule& schedule,
                                              const std::vector<int>& messagesOn, WallMinute from) {
    std::vector<ScheduleWarning> warnings;
    darkTimes(schedule, messagesOn, from, warnings);
    neverRuns(schedule, messagesOn, from, warnings);
    overlaps(schedule, messagesOn, from, warnings);
    return warnings;
}

std::string shownMoment(Language language, WallMinute moment) {
    return std::string(dayName(language, weekdayOf(dayOf(moment)))) + " " +
           formatWallMinute(moment);
}

std::string scheduleWarningMessage(Language language, const ScheduleWarning& warning) {
    using Kind = ScheduleWarning::Kind;
    // The two dark kinds carry message -1 and do not use this number.
    const std::string message = std::to_string(warning.message + 1);
    switch (warning.kind) {
        case Kind::Dark:
            return filled(
                scheduleWarningText(language, ScheduleWarningText::Dark),
                {shownMoment(language, warning.from), shownMoment(language, warning.until)});
        case Kind::DarkForGood:
            return filled(scheduleWarningText(language, ScheduleWarningText::DarkForGood),
                          {shownMoment(language, warning.from)});
        case Kind::DatesPast:
            return filled(scheduleWarningText(language, ScheduleWarningText::DatesPast), {message});
        case Kind::DaysMissDates:
            return filled(scheduleWarningText(language, ScheduleWarningText::DaysMissDates),
                          {message});
        case Kind::NotThisYear:
            return filled(scheduleWarningText(language, ScheduleWarningText::NotThisYear),
                          {message});
        case Kind::Overlap:
            // The rules are quoted in the form parseRule reads, whatever the language.
            return filled(scheduleWarningText(language, ScheduleWarningText::Overlap),
                          {message, formatRule(warning.first), formatRule(warning.second),
                           shownMoment(language, warning.from)});
    }
    return {};
}

}  // namespace signcast
