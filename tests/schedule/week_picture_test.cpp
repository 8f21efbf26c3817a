// The week's picture of a known programme, read back at chosen pixels: bars where a message may
// run and nowhere else, a window past midnight on the next day, now marked, days labelled.

#include "schedule/week_picture.h"

#include <gtest/gtest.h>

#include "render/raster_canvas.h"
#include "rule_text.h"

namespace signcast {
namespace {

using testing::at;
using testing::rule;

struct Drawn {
    WeekPicture week;
    BitmapLibrary noBitmaps;
    std::unique_ptr<RasterCanvas> canvas;

    Drawn(std::optional<WallMinute> now) {
        Schedule s;
        s.setRules(1, {rule("mon-fri 11:00-14:00")});
        s.setRules(2, {rule("sun")});
        s.setRules(4, {rule("fri 22:00-02:00")});
        // Message 3 is off: it has no row, and message 5 has no rules.
        week.firstDay = mondayOf(dayOf(at("2026-12-16 09:00")));
        week.messages = {1, 2, 4, 5};
        week.now = now;
        const Size size = weekPictureSize(week);
        canvas = std::make_unique<RasterCanvas>(size.width, size.height, noBitmaps);
        drawWeekPicture(*canvas, s, week);
    }
    bool barAt(std::size_t row, const char* moment) const {
        return canvas->pixel(weekX(week, at(moment)), weekRowY(row) + kWeekRowHeight / 2) ==
               kWeekBar;
    }
};

TEST(WeekPicture, BarsLieWhereEachMessageMayRun) {
    const Drawn d(std::nullopt);
    EXPECT_EQ(d.week.firstDay, dayOf(at("2026-12-14 00:00")));
    EXPECT_EQ(weekPictureSize(d.week),
              (Size{kWeekLabelWidth + 7 * kWeekDayWidth + 1,
                    kWeekHeaderHeight + 4 * kWeekRowHeight + kWeekFooterHeight}));
    struct Case {
        std::size_t row;
        const char* moment;
        bool bar;
    };
    const Case cases[] = {
        {0, "2026-12-14 11:00", true},  {0, "2026-12-14 13:45", true},
        {0, "2026-12-14 14:00", false}, {0, "2026-12-14 10:45", false},
        {0, "2026-12-18 12:00", true},  {0, "2026-12-19 12:00", false},
        {1, "2026-12-20 00:00", true},  {1, "2026-12-20 23:45", true},
        {1, "2026-12-19 23:45", false}, {1, "2026-12-15 12:00", false},
        {2, "2026-12-18 22:00", true},  {2, "2026-12-19 01:45", true},
        {2, "2026-12-19 02:00", false}, {2, "2026-12-18 21:45", false},
        {3, "2026-12-14 00:00", true},  {3, "2026-12-17 06:00", true},
        {3, "2026-12-20 23:45", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(d.barAt(c.row, c.moment), c.bar) << c.row << " " << c.moment;
    // No row below the last one, and nothing marked as now.
    EXPECT_NE(d.canvas->pixel(weekX(d.week, at("2026-12-17 06:00")), weekRowY(4) + 2), kWeekBar);
    const Image& image = d.canvas->image();
    for (std::uint32_t p : image.pixels) ASSERT_NE(p & ~kOpaque, kWeekNow);
}

TEST(WeekPicture, NowIsMarkedAndDaysAndRowsAreLabelled) {
    const Drawn d(at("2026-12-16 09:00"));
    const int x = weekX(d.week, at("2026-12-16 09:00"));
    for (std::size_t row = 0; row < 4; ++row)
        EXPECT_EQ(d.canvas->pixel(x, weekRowY(row) + kWeekRowHeight / 2), kWeekNow) << row;

    // Each day's name and each row's number is written in dark dots on the light ground.
    const auto darkIn = [&](int left, int top, int right, int bottom) {
        int dark = 0;
        for (int y = top; y < bottom; ++y)
            for (int px = left; px < right; ++px) dark += d.canvas->pixel(px, y) < 0x404040;
        return dark;
    };
    for (int day = 0; day < 7; ++day) {
        const int left = kWeekLabelWidth + day * kWeekDayWidth;
        EXPECT_GT(darkIn(left + 2, 2, left + kWeekDayWidth - 2, kWeekHeaderHeight - 2), 20) << day;
    }
    for (std::size_t row = 0; row < 4; ++row)
        EXPECT_GT(darkIn(0, weekRowY(row), kWeekLabelWidth - 2, weekRowY(row + 1)), 5) << row;
}

}  // namespace
}  // namespace signcast
