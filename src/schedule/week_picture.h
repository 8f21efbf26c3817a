#pragma once

// The week's programme as a picture, since a week is easier seen than read: seven days across,
// each of 24 hours, one row per message that is on, with a bar wherever it may run and the moment
// "now" marked. `signcast-cli schedule --png` writes it and the editor's Runs dialog shows it.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "render/canvas.h"
#include "render/png_image.h"
#include "schedule/schedule.h"

namespace signcast {

inline constexpr int kWeekLabelWidth = 40;  // the message numbers, left of the week
inline constexpr int kWeekHourWidth = 3;
inline constexpr int kWeekDayWidth = 24 * kWeekHourWidth;
inline constexpr int kWeekHeaderHeight = 18;  // the day names
inline constexpr int kWeekRowHeight = 14;
inline constexpr int kWeekFooterHeight = 18;  // the hour ticks

inline constexpr Colour kWeekBar = 0x2E9E44;
inline constexpr Colour kWeekNow = 0xE02020;
inline constexpr Colour kWeekBackground = 0xFFFFFF;

struct WeekPicture {
    std::int64_t firstDay = 0;  // days since 1970-01-01: the week's first day, from 00:00
    std::vector<int> messages;  // the rows: numbers of the messages that are on, in order
    std::optional<WallMinute> now;
    // Short day names by weekday, 0 = Sunday; each shows with the day of the month.
    std::array<std::string, 7> dayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
};

// The Monday of the week a day falls in: the first day the picture shows by default.
std::int64_t mondayOf(std::int64_t day);

Size weekPictureSize(const WeekPicture& week);
// The pixel column of a moment of the week (the first past its end is the week's right edge).
int weekX(const WeekPicture& week, WallMinute moment);
// The top of a row.
int weekRowY(std::size_t row);

void drawWeekPicture(Canvas& canvas, const Schedule& schedule, const WeekPicture& week);
// The picture in an image of its own size: what `schedule --png` writes and the editor shows.
Image weekPictureImage(const Schedule& schedule, const WeekPicture& week);

}  // namespace signcast
