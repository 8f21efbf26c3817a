#pragma once

// One run rule of a message: the days of the week, a time window (which may pass midnight) and an
// optional date range, in one year or every year. Its one-line form is what people type and what
// the schedule file holds: "mon-fri 11:00-14:00", "sun 00:00-24:00",
// "mon-sat 09:00-18:00 2026-12-01..2026-12-24", "every 12-01..12-24".
//
// Times are local wall-clock times, counted as minutes of a calendar day; a window and its dates
// belong to the day it starts on ("fri 22:00-02:00" runs from Friday 22:00 to Saturday 02:00).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace signcast {

inline constexpr int kMinutesPerDay = 1440;

// A local wall-clock moment in whole minutes since 1970-01-01 00:00: ordered, and free of any time
// zone, as the rules are.
using WallMinute = std::int64_t;

struct Date {
    int year = 1970;  // 0 in an every-year range
    int month = 1;
    int day = 1;
    bool operator==(const Date&) const = default;
};

// Days since 1970-01-01 of a calendar date, and back.
std::int64_t daysFromCivil(int year, int month, int day);
Date civilFromDays(std::int64_t days);
// 0 = Sunday, as LocalTime counts.
int weekdayOf(std::int64_t days);
bool validDate(int year, int month, int day);

WallMinute wallMinuteOf(const LocalTime& time);
// The day a moment falls on, in days since 1970-01-01.
std::int64_t dayOf(WallMinute minute);
LocalTime localTimeOf(WallMinute minute);
// "2026-12-14 11:00", as the schedule prints and --at takes it.
std::string formatWallMinute(WallMinute minute);
std::optional<WallMinute> parseWallMinute(std::string_view text);

enum class DateRange : std::uint8_t { Always, OneYear, EveryYear };

struct RunRule {
    std::uint8_t days = 0x7F;  // bit w for weekday w, 0 = Sunday
    int from = 0;              // minutes of the day, 0..1439
    int to = kMinutesPerDay;   // 1..1440; at or before `from` the window passes midnight
    DateRange dates = DateRange::Always;
    Date first, last;  // inclusive; in an every-year range `last` may come before `first`

    bool passesMidnight() const { return to <= from; }
    // Whether a window starts on this day (days since 1970-01-01).
    bool startsOn(std::int64_t day) const;
    // Minutes from the start of the day to the window's end: past 1440 when it passes midnight.
    int endFromDayStart() const { return passesMidnight() ? kMinutesPerDay + to : to; }
    // Whether the rule lets its message run at this moment.
    bool runsAt(WallMinute moment) const;

    bool operator==(const RunRule&) const = default;
};

// Reads a rule in its one-line form. Nothing when it cannot be read; `stoppedAt` is then the word
// it stopped at (or a note in brackets when there is no word to show).
std::optional<RunRule> parseRule(std::string_view text, std::string& stoppedAt);
// "09:30" (minutes of the day), "24:00" for the end of a day.
std::string formatClock(int minutes);
// "2026-12-01", or "12-01" in an every-year range.
std::string formatDate(const Date& date, bool everyYear);
// The one-line form, which parseRule reads back as the same rule.
std::string formatRule(const RunRule& rule);
// The words a rule is shown with: the day names, Monday first, and the word before every-year
// dates (none: the dates alone, which have no year).
struct RuleWords {
    std::array<std::string_view, 7> days;
    std::string_view everyYear;
};
// The one-line form in other words: "Mon-Fri 11:00-14:00", "lun-ven 11:00-14:00 12-01..12-24".
std::string formatRule(const RunRule& rule, const RuleWords& words);

}  // namespace signcast
