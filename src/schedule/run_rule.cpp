/*
 * Parses, tests and prints rules that say when something runs, by weekday, time window and date
 * range. Moments are local wall-clock minutes counted from 1970-01-01 00:00, and the calendar
 * functions turn them into dates and back. parseRule sorts each word of a rule into one of the
 * three parts, and formatRule writes the parts out in the same notation. A window belongs to the
 * day it starts on, so runsAt asks startsOn about the day before as well when a window passes
 * midnight.
 */
#include "schedule/run_rule.h"

#include <array>
#include <cstdio>
#include <vector>

namespace signcast {
namespace {

// Monday first, as people write a week; the bit of each is its LocalTime weekday.
constexpr std::array<std::string_view, 7> kDayNames{"mon", "tue", "wed", "thu",
                                                    "fri", "sat", "sun"};
// The years systemd's calendar can name.
constexpr int kFirstYear = 1970;
constexpr int kLastYear = 2199;

// Monday, 0 here, is bit 1 and Sunday, 6 here, is bit 0.
constexpr int weekdayBit(int mondayFirst) { return (mondayFirst + 1) % 7; }

// A key that orders days within a year: December 24 is 1224. The year plays no part.
int monthDay(const Date& d) { return d.month * 100 + d.day; }

// Takes exactly `digits` digits, without sign or space; the callers ask for two or four, so the
// value cannot overflow.
std::optional<int> number(std::string_view text, std::size_t digits) {
    if (text.size() != digits) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// "HH:MM", 00:00 to 24:00.
std::optional<int> clockMinutes(std::string_view text) {
    if (text.size() != 5 || text[2] != ':') return std::nullopt;
    auto hour = number(text.substr(0, 2), 2), minute = number(text.substr(3, 2), 2);
    if (!hour || !minute || *minute > 59 || *hour > 24 || (*hour == 24 && *minute != 0))
        return std::nullopt;
    return *hour * 60 + *minute;
}

// "YYYY-MM-DD", or "MM-DD" in an every-year range (year 0; February 29 is allowed).
std::optional<Date> date(std::string_view text, bool everyYear) {
    Date d;
    if (!everyYear) {
        auto year = text.size() == 10 && text[4] == '-' ? number(text.substr(0, 4), 4)
                                                        : std::optional<int>();
        if (!year || *year < kFirstYear || *year > kLastYear) return std::nullopt;
        d.year = *year;
        // With the year and its dash gone, both forms go on as "MM-DD".
        text.remove_prefix(5);
    } else {
        d.year = 0;
    }
    if (text.size() != 5 || text[2] != '-') return std::nullopt;
    auto month = number(text.substr(0, 2), 2), day = number(text.substr(3, 2), 2);
    // A yearless date is checked against 2000, a leap year, which lets 02-29 through.
    if (!month || !day || !validDate(everyYear ? 2000 : d.year, *month, *day)) return std::nullopt;
    d.month = *month;
    d.day = *day;
    return d;
}

// A single date is a range of one day. `rule` is written only once the whole range is accepted.
bool dateRange(std::string_view text, bool everyYear, RunRule& rule) {
    const std::size_t dots = text.find("..");
    const std::string_view firstText = text.substr(0, dots);
    const std::string_view lastText =
        dots == std::string_view::npos ? firstText : text.substr(dots + 2);
    auto first = date(firstText, everyYear), last = date(lastText, everyYear);
    if (!first || !last) return false;
    // A dated range must not run backwards. A yearly one may, as in 12-20..01-06, and then goes
    // round the new year.
    if (!everyYear && daysFromCivil(last->year, last->month, last->day) <
                          daysFromCivil(first->year, first->month, first->day))
        return false;
    rule.dates = everyYear ? DateRange::EveryYear : DateRange::OneYear;
    rule.first = *first;
    rule.last = *last;
    return true;
}

std::optional<int> dayIndex(std::string_view name) {
    std::string lower(name);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (std::size_t i = 0; i < kDayNames.size(); ++i)
        if (lower == kDayNames[i]) return static_cast<int>(i);
    return std::nullopt;
}

// "mon-fri", "sat,sun", "fri-mon" (a range may go round the week end), "mon,wed-fri".
std::optional<std::uint8_t> days(std::string_view text) {
    std::uint8_t bits = 0;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        const std::size_t dash = item.find('-');
        auto first = dayIndex(item.substr(0, dash));
        auto last = dash == std::string_view::npos ? first : dayIndex(item.substr(dash + 1));
        if (!first || !last) return std::nullopt;
        // Goes round modulo 7 and tests for the end after setting the bit: "fri-mon" sets 4, 5, 6
        // and 0, and a single day sets just its own.
        for (int d = *first;; d = (d + 1) % 7) {
            bits = static_cast<std::uint8_t>(bits | 1 << weekdayBit(d));
            if (d == *last) break;
        }
        if (comma == std::string_view::npos) return bits;
        // After a trailing comma the next item is empty, which dayIndex refuses.
        text.remove_prefix(comma + 1);
    }
}

std::string twoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// Three or more days in a row become a range, two a pair with a comma. A run does not continue
// from Sunday to Monday, so what was read as "fri-mon" is written "mon,fri-sun".
std::string formatDays(std::uint8_t bits, const std::array<std::string_view, 7>& names) {
    std::string text;
    for (int d = 0; d < 7;) {
        if (!(bits & 1 << weekdayBit(d))) {
            ++d;
            continue;
        }
        int end = d;
        while (end + 1 < 7 && bits & 1 << weekdayBit(end + 1)) ++end;
        if (!text.empty()) text += ',';
        text += names[static_cast<std::size_t>(d)];
        if (end - d >= 2) {
            text.append("-").append(names[static_cast<std::size_t>(end)]);
        } else if (end > d) {
            text.append(",").append(names[static_cast<std::size_t>(end)]);
        }
        d = end + 1;
    }
    return text;
}

// A word as a message can show it: bytes outside printable ASCII, which no rule holds, by value.
std::string shown(std::string_view word) {
    std::string out;
    for (unsigned char c : word) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", c);
            out += code;
        }
    }
    return out;
}

// The views point into the caller's text, which must outlive them. Runs of blanks give no empty
// words.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
        out.push_back(text.substr(i, end - i));
        i = end;
    }
    return out;
}

}  // namespace

// Days since 1970-01-01, negative before it. Years are taken to start in March, so that the leap
// day falls at the end of one; January and February count with the year before.
std::int64_t daysFromCivil(int year, int month, int day) {
    // The proleptic Gregorian calendar counted in 400-year eras of 146097 days.
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    // Rounds down for negative years too, where plain division would round towards zero.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    // Days before the month, from the pattern of month lengths since March: May is month 2, (153 *
    // 2 + 2) / 5 = 61, the 31 days of March and 30 of April.
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 is the number of days from 0000-03-01 to 1970-01-01.
    return era * 146097 + dayOfEra - 719468;
}

// The inverse of daysFromCivil, by the same eras and March years.
Date civilFromDays(std::int64_t days) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days passed so far, so that dividing by 365 gives the right year on its
    // last day too.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Day 61 of the March year gives (5 * 61 + 2) / 153 = 2, which is May, and the next line makes
    // it the 1st.
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    Date d;
    d.day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    d.year = static_cast<int>(yearOfEra + era * 400 + (d.month <= 2 ? 1 : 0));
    return d;
}

// 1970-01-01 was a Thursday, 4 with Sunday as 0. The second modulo keeps days before it in range:
// day -5 gives 6, a Saturday.
int weekdayOf(std::int64_t days) { return static_cast<int>(((days + 4) % 7 + 7) % 7); }

bool validDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    static constexpr std::array<int, 12> kLengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int length = kLengths[static_cast<std::size_t>(month - 1)] + (month == 2 && leap);
    return day <= length;
}

WallMinute wallMinuteOf(const LocalTime& t) {
    return daysFromCivil(t.year, t.month, t.day) * kMinutesPerDay + t.hour * 60 + t.minute;
}

// Rounds down, so minute -1 belongs to day -1 and the minute within the day is never negative.
std::int64_t dayOf(WallMinute minute) {
    return minute >= 0 ? minute / kMinutesPerDay : (minute - kMinutesPerDay + 1) / kMinutesPerDay;
}

LocalTime localTimeOf(WallMinute minute) {
    const std::int64_t day = dayOf(minute);
    const int ofDay = static_cast<int>(minute - day * kMinutesPerDay);
    const Date d = civilFromDays(day);
    LocalTime t;
    t.year = d.year;
    t.month = d.month;
    t.day = d.day;
    t.hour = ofDay / 60;
    t.minute = ofDay % 60;
    t.weekday = weekdayOf(day);
    return t;
}

std::string formatWallMinute(WallMinute minute) {
    const LocalTime t = localTimeOf(minute);
    return formatDate({t.year, t.month, t.day}, false) + " " + formatClock(t.hour * 60 + t.minute);
}

std::optional<WallMinute> parseWallMinute(std::string_view text) {
    if (text.size() != 16 || text[10] != ' ') return std::nullopt;
    auto d = date(text.substr(0, 10), false);
    auto m = clockMinutes(text.substr(11));
    // 24:00 is good as the end of a window but not as a moment, which would belong to the next
    // day.
    if (!d || !m || *m >= kMinutesPerDay) return std::nullopt;
    return daysFromCivil(d->year, d->month, d->day) * kMinutesPerDay + *m;
}

// Whether a window may start on this day; both ends of a date range are included.
bool RunRule::startsOn(std::int64_t day) const {
    if (!(days & 1 << weekdayOf(day))) return false;
    if (dates == DateRange::Always) return true;
    if (dates == DateRange::OneYear)
        return day >= daysFromCivil(first.year, first.month, first.day) &&
               day <= daysFromCivil(last.year, last.month, last.day);
    const Date d = civilFromDays(day);
    const int md = monthDay(d), a = monthDay(first), b = monthDay(last);
    // When the first day comes later in the year than the last, the range goes round the new year:
    // 12-20..01-06 compares with 1220 and 106, and January 3, 103, is inside.
    return a <= b ? md >= a && md <= b : md >= a || md <= b;
}

bool RunRule::runsAt(WallMinute moment) const {
    const std::int64_t day = dayOf(moment);
    const int ofDay = static_cast<int>(moment - day * kMinutesPerDay);
    // The window that started today, or yesterday's that passes midnight.
    if (startsOn(day) && ofDay >= from && ofDay < endFromDayStart()) return true;
    // With Saturday 22:00-02:00, Sunday 01:00 is minute 60, below 120, and Saturday is the day
    // checked against the weekdays and dates.
    return passesMidnight() && ofDay < to && startsOn(day - 1);
}

// The parts may come in any order, each at most once; one that is left out keeps the value of a
// new RunRule. On failure `stoppedAt` tells where parsing stopped, on success it is empty.
std::optional<RunRule> parseRule(std::string_view text, std::string& stoppedAt) {
    RunRule rule;
    bool haveDays = false, haveTime = false, haveDates = false;
    const std::vector<std::string_view> list = words(text);
    if (list.empty()) {
        stoppedAt = "(an empty rule)";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string_view word = list[i];
        // Set before the word is examined, so that the returns below can leave at once.
        stoppedAt = shown(word);
        const bool digit = word[0] >= '0' && word[0] <= '9';
        if (word == "every") {
            if (haveDates) return std::nullopt;
            if (i + 1 >= list.size()) {
                stoppedAt = "every (a date such as 12-01..12-24 follows it)";
                return std::nullopt;
            }
            // Moves on to the date as well, so the loop does not read it again as a dated range.
            stoppedAt = shown(list[++i]);
            if (!dateRange(list[i], true, rule)) return std::nullopt;
            haveDates = true;
        } else if (digit && word.find(':') != std::string_view::npos) {
            // Times and dates both start with a digit and may hold dashes; the colon tells them
            // apart.
            const std::size_t dash = word.find('-');
            if (haveTime || dash == std::string_view::npos) return std::nullopt;
            auto from = clockMinutes(word.substr(0, dash)),
                 to = clockMinutes(word.substr(dash + 1));
            // "22:00-00:00" ends at midnight, as "22:00-24:00" does.
            if (!from || !to || *from >= kMinutesPerDay || *from == *to) return std::nullopt;
            rule.from = *from;
            rule.to = *to;
            haveTime = true;
        } else if (digit) {
            if (haveDates || !dateRange(word, false, rule)) return std::nullopt;
            haveDates = true;
        } else {
            auto bits = days(word);
            if (haveDays || !bits) return std::nullopt;
            rule.days = *bits;
            haveDays = true;
        }
    }
    stoppedAt.clear();
    return rule;
}

// 1440 comes out as "24:00", which clockMinutes reads back as the end of a day.
std::string formatClock(int minutes) {
    return twoDigits(minutes / 60) + ":" + twoDigits(minutes % 60);
}

std::string formatDate(const Date& d, bool everyYear) {
    std::string text = everyYear ? "" : std::to_string(d.year) + "-";
    return text + twoDigits(d.month) + "-" + twoDigits(d.day);
}

std::string formatRule(const RunRule& rule) { return formatRule(rule, {kDayNames, "every"}); }

// Leaves out a part that sets no limit: all seven days, 00:00-24:00, or no dates.
std::string formatRule(const RunRule& rule, const RuleWords& words) {
    std::vector<std::string> parts;
    if (rule.days != 0x7F) parts.push_back(formatDays(rule.days, words.days));
    if (rule.from != 0 || rule.to != kMinutesPerDay)
        parts.push_back(formatClock(rule.from) + "-" + formatClock(rule.to));
    if (rule.dates != DateRange::Always) {
        const bool every = rule.dates == DateRange::EveryYear;
        std::string range = formatDate(rule.first, every);
        // A range of one day is written as a single date, which dateRange reads back as the same
        // range.
        if (monthDay(rule.first) != monthDay(rule.last) || rule.first.year != rule.last.year)
            range += ".." + formatDate(rule.last, every);
        parts.push_back(
            every && !words.everyYear.empty() ? std::string(words.everyYear) + " " + range : range);
    }
    // A rule without limits would give an empty text, which parseRule refuses, so the whole week
    // is written instead.
    if (parts.empty()) return formatDays(0x7F, words.days);
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : " ") + part;
    return text;
}

}  // namespace signcast
