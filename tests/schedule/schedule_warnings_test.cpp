// The programme's warnings: dark times in the week, messages that never run, overlapping rules,
// for a table of programmes read from the moment Monday 2026-12-14 00:00.

#include "schedule/schedule_warnings.h"

#include <gtest/gtest.h>

namespace signcast {
namespace {

// A text that does not parse fails the test with the parser's own problem, but only as an
// expectation: the schedule is returned all the same, so one bad row does not stop the rest of the
// table.
Schedule programme(std::string_view text) {
    ScheduleRead read = parseSchedule(text);
    EXPECT_TRUE(read.ok()) << read.problem;
    return read.schedule;
}

// The numbers in on count from zero while the rule text counts messages from one, so {0, 1} turns
// on messages 1 and 2. The language only shapes the sentences; the warnings are found before it is
// used.
std::vector<std::string> warningsFor(std::string_view text, const std::vector<int>& on,
                                     Language language = Language::English) {
    // Dereferenced unchecked, so the literal has to stay a valid minute. It is a Monday at
    // midnight, which is why a dark Sunday in the table ends on Mon 2026-12-21 00:00.
    const WallMinute from = *parseWallMinute("2026-12-14 00:00");
    std::vector<std::string> said;
    for (const ScheduleWarning& w : scheduleWarnings(programme(text), on, from))
        said.push_back(scheduleWarningMessage(language, w));
    return said;
}

TEST(ScheduleWarnings, TableOfProgrammes) {
    struct Case {
        const char* name;
        const char* programme;
        std::vector<int> on;
        // The complete list in order; an empty one means that no warning at all may appear.
        std::vector<std::string> expected;
    };
    // Rows about dates and overlaps mostly turn on message 2 as well: without rules it keeps the
    // sign lit, so no dark-time warning joins the one under test. In the last row "sun
    // 23:00-01:00" began the evening before the start moment and still runs at 00:00, so its
    // overlap with "00:00-00:30" is dated from the start moment, not from Sunday.
    const Case cases[] = {
        {"lit all week", "1 mon-sat\n2 sun 00:00-24:00\n", {0, 1}, {}},
        {"dark on Sunday afternoon",
         "1 mon-sat\n2 sun 00:00-12:00\n",
         {0, 1},
         {"Nothing runs from Sun 2026-12-20 12:00 to Mon 2026-12-21 00:00: the sign goes dark."}},
        {"a message without rules keeps the sign lit", "1 mon-sat\n", {0, 2}, {}},
        {"an off message does not light it",
         "1 mon-sat\n",
         {0},
         {"Nothing runs from Sun 2026-12-20 00:00 to Mon 2026-12-21 00:00: the sign goes dark."}},
        {"dark past the week's end, until the next run",
         "1 2026-12-14..2026-12-16\n2 every 12-24..12-26\n",
         {0, 1},
         {"Nothing runs from Thu 2026-12-17 00:00 to Thu 2026-12-24 00:00: the sign goes dark."}},
        {"dark for good",
         "1 2026-12-14\n",
         {0},
         {"Nothing runs from Tue 2026-12-15 00:00 on, nor in the coming year: the sign goes "
          "dark."}},
        {"nothing on at all",
         "",
         {},
         {"Nothing runs from Mon 2026-12-14 00:00 on, nor in the coming year: the sign goes "
          "dark."}},
        {"dates past",
         "1 2025-01-01..2025-12-31\n",
         {0, 1},
         {"Message 1 never runs: its dates are past."}},
        {"days outside the dates",
         "1 sat 2026-12-14..2026-12-18\n",
         {0, 1},
         {"Message 1 never runs: its days never fall within its dates."}},
        {"not in the coming year",
         "1 2028-01-01..2028-01-31\n",
         {0, 1},
         {"Message 1 does not run in the coming year."}},
        {"an off message that never runs is not worth a warning", "1 2025-01-01\n", {1}, {}},
        {"overlap on Friday",
         "2 mon-fri 11:00-14:00\n2 fri 13:00-15:00\n",
         {0, 1},
         {"Message 2: the rules \"mon-fri 11:00-14:00\" and \"fri 13:00-15:00\" overlap, first "
          "on Fri 2026-12-18 13:00."}},
        {"overlap past midnight",
         "1 fri 22:00-02:00\n1 sat 01:00-03:00\n",
         {0, 1},
         {"Message 1: the rules \"fri 22:00-02:00\" and \"sat 01:00-03:00\" overlap, first on "
          "Sat 2026-12-19 01:00."}},
        {"windows that touch do not overlap", "1 mon 10:00-12:00\n1 mon 12:00-14:00\n", {0, 1}, {}},
        {"the same window on other dates does not overlap",
         "1 mon 10:00-12:00 2026-12-14\n1 mon 10:00-12:00 2026-12-21\n",
         {0, 1},
         {}},
        {"an overlap already under way is reported from now",
         "1 sun 23:00-01:00\n1 00:00-00:30\n",
         {0, 1},
         {"Message 1: the rules \"sun 23:00-01:00\" and \"00:00-00:30\" overlap, first on Mon "
          "2026-12-14 00:00."}},
    };
    for (const Case& c : cases) EXPECT_EQ(warningsFor(c.programme, c.on), c.expected) << c.name;
}

// Only message 1 is on and it rests on Sunday. The weekday names have to change with the sentence:
// So and Mo, not Sun and Mon.
TEST(ScheduleWarnings, InTheUsersLanguage) {
    EXPECT_EQ(warningsFor("1 mon-sat\n", {0}, Language::German),
              std::vector<std::string>{
                  "Von So 2026-12-20 00:00 bis Mo 2026-12-21 00:00 läuft nichts: das Display "
                  "bleibt dunkel."});
}

TEST(ScheduleWarnings, TheListIsBounded) {
    // Ten messages of sixteen rules that all overlap: 1200 pairs.
    std::string text;
    for (int m = 0; m < 10; ++m)
        for (int r = 0; r < kMaxRulesPerMessage; ++r) text += std::to_string(m + 1) + " mon-sun\n";
    // Sixteen rules make 16 * 15 / 2 = 120 pairs within one message, and ten messages make the
    // 1200.
    const auto warnings = scheduleWarnings(programme(text), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
                                           *parseWallMinute("2026-12-14 00:00"));
    // Equality, not an upper limit: the list must be filled right up to the bound before it is
    // cut.
    EXPECT_EQ(warnings.size(), kMaxScheduleWarnings);
}

}  // namespace
}  // namespace signcast
