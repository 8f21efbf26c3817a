/*
 * Draws one week of a schedule on any canvas, or into an image of its own. Time is mapped to pixel
 * columns and messages to rows by a few small functions that the size, the grid and the bars all
 * share, so they stay aligned. Painting goes from back to front: background, shaded days, hour
 * ticks, day lines, bars, and the present moment last. The bars come from a single walk over the
 * schedule's changes, which remembers for each row since when its message has been running.
 */
#include "schedule/week_picture.h"

#include <algorithm>
#include <utility>

#include "render/raster_canvas.h"

namespace signcast {
namespace {

constexpr int kDaysInWeek = 7;
constexpr int kLabelAdvance = 8;  // the canvas's label font: 6 pixels a character and a gap
constexpr int kLabelHeight = 10;
constexpr Colour kText = 0x202020;
constexpr Colour kOtherDay = 0xF0F0F0;
constexpr Colour kDayLine = 0x606060;
constexpr Colour kHourLine = 0xC8C8C8;

int labelWidth(const std::string& text) {
    // One advance per character: the label font folds an accented letter to one glyph.
    int characters = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a letter of two bytes
    // counts once. "Mon 14" has 6 characters and gives 6 * 8 - 2 = 46 pixels, without the gap
    // after the last one.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++characters;
    return characters * kLabelAdvance - (kLabelAdvance - 6);
}

int rowsBottom(const WeekPicture& week) { return weekRowY(week.messages.size()); }

}  // namespace

// Weekdays count from Sunday as 0, so adding 6 gives the days since Monday: Monday 0, Wednesday 2,
// Sunday 6.
std::int64_t mondayOf(std::int64_t day) { return day - (weekdayOf(day) + 6) % kDaysInWeek; }

// The extra column holds the line that closes the last day: 40 + 7 * 72 + 1 = 545 pixels, with
// that line in column 544.
Size weekPictureSize(const WeekPicture& week) {
    return {kWeekLabelWidth + kDaysInWeek * kWeekDayWidth + 1,
            rowsBottom(week) + kWeekFooterHeight};
}

int weekX(const WeekPicture& week, WallMinute moment) {
    const WallMinute minute = moment - week.firstDay * kMinutesPerDay;
    // Multiplied before it is divided, so that part hours count: a pixel is 20 minutes, and 10:30
    // on the first day gives 630 * 3 / 60 = 31, column 71. Moments outside the week are not
    // clamped.
    return kWeekLabelWidth + static_cast<int>(minute * kWeekHourWidth / 60);
}

int weekRowY(std::size_t row) { return kWeekHeaderHeight + static_cast<int>(row) * kWeekRowHeight; }

void drawWeekPicture(Canvas& canvas, const Schedule& schedule, const WeekPicture& week) {
    const Size size = weekPictureSize(week);
    const int bottom = rowsBottom(week);
    canvas.fillRect({0, 0, size.width, size.height}, kWeekBackground);

    for (int d = 0; d < kDaysInWeek; ++d) {
        const int left = kWeekLabelWidth + d * kWeekDayWidth;
        // Every other day shaded, so that a bar is easily followed to its day.
        if (d % 2 == 1) canvas.fillRect({left, 0, left + kWeekDayWidth, bottom}, kOtherDay);
        const std::int64_t day = week.firstDay + d;
        const std::string name = week.dayNames[static_cast<std::size_t>(weekdayOf(day))] + " " +
                                 std::to_string(civilFromDays(day).day);
        canvas.drawText(left + (kWeekDayWidth - labelWidth(name)) / 2, 4, name, kText);
        for (int hour = 6; hour < 24; hour += 6) {
            const int x = left + hour * kWeekHourWidth;
            canvas.fillRect({x, kWeekHeaderHeight, x + 1, bottom}, kHourLine);
            canvas.fillRect({x, bottom, x + 1, bottom + 4}, kDayLine);
            // Noon alone is labelled: three labels would run into each other in a day's width.
            if (hour == 12) canvas.drawText(x - labelWidth("12") / 2, bottom + 6, "12", kText);
        }
    }
    // Eight lines for seven days, the last at the right edge. They have a loop of their own
    // because the shading of a day starts in the column of its line and would cover it.
    for (int d = 0; d <= kDaysInWeek; ++d) {
        const int x = kWeekLabelWidth + d * kWeekDayWidth;
        canvas.fillRect({x, 0, x + 1, bottom + 4}, kDayLine);
    }
    canvas.fillRect({kWeekLabelWidth, bottom, size.width, bottom + 1}, kDayLine);

    const WallMinute start = week.firstDay * kMinutesPerDay;
    const WallMinute end = start + WallMinute{kDaysInWeek} * kMinutesPerDay;
    // The start of each row's open bar, empty while its message does not run.
    std::vector<std::optional<WallMinute>> since(week.messages.size());
    const auto bar = [&](std::size_t row, WallMinute from, WallMinute to) {
        const int top = weekRowY(row) + 2;
        // A window of 12:00 to 12:10 starts and ends in the same column; the maximum keeps it
        // visible, one pixel wide.
        canvas.fillRect({weekX(week, from), top, std::max(weekX(week, to), weekX(week, from) + 1),
                         top + kWeekRowHeight - 4},
                        kWeekBar);
    };
    forEachChange(schedule, start, end, [&](WallMinute at, const DueSet& due) {
        for (std::size_t row = 0; row < week.messages.size(); ++row) {
            const bool runs = mayRun(due, week.messages[row]);
            if (runs && !since[row]) since[row] = at;
            // The exchange takes the start and clears it in one step, so the row can open another
            // bar later in the week.
            if (!runs && since[row]) bar(row, *std::exchange(since[row], std::nullopt), at);
        }
        return true;
    });
    for (std::size_t row = 0; row < week.messages.size(); ++row) {
        // A message still running when the week ends has had no change to close its bar, so it is
        // drawn up to the right edge.
        if (since[row]) bar(row, *since[row], end);
        // Numbered as people see them, from 1.
        const std::string number = std::to_string(week.messages[row] + 1);
        canvas.drawText(kWeekLabelWidth - 6 - labelWidth(number),
                        weekRowY(row) + (kWeekRowHeight - kLabelHeight) / 2, number, kText);
    }

    // The end is excluded, as it is the first moment of the next week.
    if (week.now && *week.now >= start && *week.now < end) {
        const int x = weekX(week, *week.now);
        canvas.fillRect({x - 1, 0, x + 1, bottom + 4}, kWeekNow);
    }
}

Image weekPictureImage(const Schedule& schedule, const WeekPicture& week) {
    const Size size = weekPictureSize(week);
    // The picture is made of rectangles and label text only, so an empty library is enough.
    const BitmapLibrary noBitmaps;
    RasterCanvas canvas(size.width, size.height, noBitmaps);
    drawWeekPicture(canvas, schedule, week);
    return canvas.image();
}

}  // namespace signcast
