// The programme: run rules read and written, what runs at chosen moments, the change times, the
// rules following their messages, a damaged schedule file, and Send All leaving out what is not
// due.

#include "schedule/schedule.h"

#include <gtest/gtest.h>

#include <set>

#include "protocol/protocol_fixture.h"
#include "protocol/send_operations.h"
#include "rule_text.h"
#include "schedule/schedule_filter.h"
#include "support/store_fixture.h"

namespace signcast {
namespace {

using namespace signcast::testing;

TEST(RunRules, OneLineFormsReadBackAsWritten) {
    struct Case {
        const char* given;
        const char* written;
    };
    // Rules with one meaning share one written form: lower case, days before times, a whole day
    // left unsaid. Days are listed from Monday, so fri-mon, which runs over the end of the week,
    // comes back as mon,fri-sun.
    const Case cases[] = {
        {"mon-fri 11:00-14:00", "mon-fri 11:00-14:00"},
        {"sun 00:00-24:00", "sun"},
        {"mon-sat 09:00-18:00 2026-12-01..2026-12-24",
         "mon-sat 09:00-18:00 2026-12-01..2026-12-24"},
        {"every 12-01..12-24", "every 12-01..12-24"},
        {"every 12-20..01-06", "every 12-20..01-06"},
        {"every 02-29", "every 02-29"},
        {"22:00-02:00 FRI", "fri 22:00-02:00"},
        {"fri-mon", "mon,fri-sun"},
        {"sat,sun\t10:00-12:00", "sat,sun 10:00-12:00"},
        {"mon,tue,wed,thu,fri,sat,sun", "mon-sun"},
        {"2026-12-31", "2026-12-31"},
        {"22:00-00:00", "22:00-00:00"},
    };
    for (const Case& c : cases) {
        const RunRule r = rule(c.given);
        EXPECT_EQ(formatRule(r), c.written) << c.given;
        // Reading the written text back must give an equal rule, so formatting may drop only what
        // changes nothing.
        EXPECT_EQ(rule(formatRule(r).c_str()), r) << c.given;
    }
}

TEST(RunRules, RefusedWithTheWordTheyStoppedAt) {
    struct Case {
        const char* given;
        const char* stoppedAt;
    };
    // The answer is the whole word, not the character it failed on. A window must have some
    // length, 24:00 may end one but not start it, and a rule takes one word of days and one of
    // times: mon tue stops at tue. Where something is missing, a note in brackets says so.
    const Case cases[] = {
        {"mon-fry 11:00-14:00", "mon-fry"},
        {"mon 11:00-25:00", "11:00-25:00"},
        {"mon 11:00-11:00", "11:00-11:00"},
        {"00:00-00:00", "00:00-00:00"},
        {"mon 24:00-02:00", "24:00-02:00"},
        {"mon 11:00", "11:00"},
        {"2026-02-30", "2026-02-30"},
        {"1969-12-31", "1969-12-31"},
        {"2200-01-01", "2200-01-01"},
        {"2026-12-24..2026-12-01", "2026-12-24..2026-12-01"},
        {"every 13-01..12-24", "13-01..12-24"},
        {"every", "every (a date such as 12-01..12-24 follows it)"},
        {"mon tue", "tue"},
        {"10:00-11:00 12:00-13:00", "12:00-13:00"},
        {"mon -fri", "-fri"},
        {"   ", "(an empty rule)"},
        {"lundi", "lundi"},
        // What is not ASCII is shown by its bytes: a rule is written in ASCII alone.
        {"mon\xe2\x80\x8b", "mon\\xe2\\x80\\x8b"},
        {"\xe2\x80\xaemon", "\\xe2\\x80\\xaemon"},
    };
    for (const Case& c : cases) {
        std::string stoppedAt;
        EXPECT_FALSE(parseRule(c.given, stoppedAt)) << c.given;
        EXPECT_EQ(stoppedAt, c.stoppedAt) << c.given;
    }
}

// The file holds the rules as the CLI takes them; a workspace folder with one.
struct ScheduleFixture : StoreFixture {
    // Messages count from 0. Each pair adds to the rules its message already has here, so a
    // message may be given twice, and the file is written from these rules alone. A failed ASSERT
    // leaves only this function; the calling test goes on.
    void writeRules(const std::vector<std::pair<int, const char*>>& rules) {
        Schedule s;
        for (const auto& [message, text] : rules) {
            auto list = s.rules(message);
            list.push_back(rule(text));
            s.setRules(message, list);
        }
        ASSERT_FALSE(writeSchedule(dir.path(), s));
    }
    // The messages 0..count-1 the programme lets run at a moment, as the send asks it.
    std::set<int> running(const char* moment, int count) {
        // Each moment gets its own clock and filter, so no case carries anything over to the next.
        FixedClock clock(localTimeOf(at(moment)));
        ScheduleFilter filter(dir.path(), clock, reports);
        EXPECT_TRUE(filter.start());
        std::set<int> out;
        for (int m = 0; m < count; ++m)
            if (filter.runs(m)) out.insert(m);
        return out;
    }
};

TEST(Programme, AWeekOfWeekdaysWeekendsNightsAndDates) {
    ScheduleFixture f;
    f.writeRules({{0, "mon-fri 11:00-14:00"},
                  {1, "sat,sun"},
                  {2, "fri 22:00-02:00"},
                  {3, "2026-12-28..2027-01-03"},
                  {4, "every 12-24..12-26"},
                  {4, "every 07-01"}});
    struct Case {
        const char* moment;
        std::set<int> running;  // message 5 has no rule: it always runs
    };
    // A window holds its first minute but not its end: 13:59 runs and 14:00 does not. A range of
    // dates holds its last day whole, so message 3 still runs on 2027-01-03 at 23:59. Message 4
    // has two rules and runs when either fits, whatever the year.
    const Case cases[] = {
        {"2026-12-14 10:59", {5}},  // a Monday
        {"2026-12-14 11:00", {0, 5}},
        {"2026-12-14 13:59", {0, 5}},
        {"2026-12-14 14:00", {5}},
        {"2026-12-18 21:59", {5}},
        {"2026-12-18 22:00", {2, 5}},
        {"2026-12-19 01:59", {1, 2, 5}},  // Friday night's window on Saturday
        {"2026-12-19 02:00", {1, 5}},
        {"2026-12-20 23:59", {1, 5}},
        {"2026-12-21 00:00", {5}},
        {"2026-12-24 12:00", {0, 4, 5}},
        {"2026-12-26 23:59", {1, 4, 5}},
        {"2026-12-27 00:00", {1, 5}},
        {"2026-12-28 00:00", {3, 5}},
        {"2027-01-01 12:00", {0, 3, 5}},
        {"2027-01-03 23:59", {1, 3, 5}},
        {"2027-01-04 00:00", {5}},
        {"2030-12-25 08:00", {4, 5}},
        {"2031-07-01 23:59", {4, 5}},
        {"2031-07-02 00:00", {5}},
    };
    for (const Case& c : cases) EXPECT_EQ(f.running(c.moment, 6), c.running) << c.moment;
}

TEST(Programme, ChangeTimesAreTheMomentsWhatRunsChanges) {
    // Message 1 gets no rule, so it is due all week and stands in every line expected below.
    Schedule s;
    s.setRules(0, {rule("mon-fri 11:00-14:00")});
    s.setRules(2, {rule("fri 22:00-02:00")});
    // Windows that meet, and whole days in a row, change nothing where they meet.
    s.setRules(3, {rule("sat 10:00-12:00"), rule("sat 12:00-14:00")});
    s.setRules(4, {rule("mon-fri")});
    std::vector<std::string> changes;
    // The walk reports what runs at its first moment but leaves its last one out: message 4 comes
    // on again on the 21st at 00:00, and no line says so.
    forEachChange(s, at("2026-12-14 00:00"), at("2026-12-21 00:00"),
                  [&](WallMinute moment, const DueSet& due) {
                      std::string line = formatWallMinute(moment);
                      for (std::size_t m = 0; m < due.size(); ++m)
                          if (due[m]) line += " " + std::to_string(m);
                      changes.push_back(line);
                      return true;
                  });
    // On Saturday message 3's two windows meet at 12:00, so there is a line at 10:00 and at 14:00
    // but none between. Message 4's five days make one stretch that ends at Saturday 00:00.
    const std::vector<std::string> expected{
        "2026-12-14 00:00 1 4",   "2026-12-14 11:00 0 1 4", "2026-12-14 14:00 1 4",
        "2026-12-15 11:00 0 1 4", "2026-12-15 14:00 1 4",   "2026-12-16 11:00 0 1 4",
        "2026-12-16 14:00 1 4",   "2026-12-17 11:00 0 1 4", "2026-12-17 14:00 1 4",
        "2026-12-18 11:00 0 1 4", "2026-12-18 14:00 1 4",   "2026-12-18 22:00 1 2 4",
        "2026-12-19 00:00 1 2",   "2026-12-19 02:00 1",     "2026-12-19 10:00 1 3",
        "2026-12-19 14:00 1"};
    EXPECT_EQ(changes, expected);
    // From Saturday 03:00 message 0 next runs on Monday at 11:00. Message 1 has no rule, so the
    // answer is the moment asked about.
    EXPECT_EQ(nextRun(s, {0}, at("2026-12-19 03:00")), at("2026-12-21 11:00"));
    EXPECT_EQ(nextRun(s, {1}, at("2026-12-19 03:00")), at("2026-12-19 03:00"));
}

TEST(Programme, RulesFollowTheirMessagesThroughDeleteAndInsert) {
    ScheduleFixture f;
    for (int m = 0; m < 4; ++m) {
        f.setText("message " + std::to_string(m));
        ASSERT_EQ(f.files->saveMessage(*f.buffer, m), SaveStatus::Saved);
    }
    f.writeRules({{1, "mon"}, {2, "tue"}, {3, "wed"}, {3, "thu"}});
    // From this call on, deleting or inserting through files also updates the schedule in the
    // folder, so each check below reads it again.
    followMessageSet(*f.files, f.dir.path(), f.reports);

    // Message 1 goes with its mon rule and the later ones move down: tue from 2 to 1, wed and thu
    // from 3 to 2. Rules left behind at 3 would fall to whatever message came to stand there.
    f.files->deleteMessage(1);
    ScheduleRead read = readSchedule(f.dir.path());
    ASSERT_TRUE(read.ok()) << read.problem;
    EXPECT_TRUE(read.schedule.rules(0).empty());
    EXPECT_EQ(read.schedule.rules(1), std::vector<RunRule>{rule("tue")});
    EXPECT_EQ(read.schedule.rules(2), (std::vector<RunRule>{rule("wed"), rule("thu")}));
    EXPECT_FALSE(read.schedule.scheduled(3));

    f.buffer->currentMessage = 0;
    // The new message takes place 1 without rules, and tue moves up to 2, wed and thu to 3.
    ASSERT_TRUE(f.files->insertMessage(*f.buffer, 1));
    read = readSchedule(f.dir.path());
    EXPECT_FALSE(read.schedule.scheduled(1));
    EXPECT_EQ(read.schedule.rules(2), std::vector<RunRule>{rule("tue")});
    EXPECT_EQ(read.schedule.rules(3), (std::vector<RunRule>{rule("wed"), rule("thu")}));

    // Deleting the last message takes its rules with it.
    f.files->deleteMessage(3);
    EXPECT_FALSE(readSchedule(f.dir.path()).schedule.scheduled(3));
    EXPECT_TRUE(f.ui.boxes.empty());
}

TEST(Programme, ADamagedFileIsReportedAndNeverRewritten) {
    struct Case {
        std::string text;
        std::string problem;
    };
    // Notes and blank lines count towards the line number, and messages are named by their number
    // in the file. The text with a zero byte is given its length of 10, or it would end after mon.
    const Case cases[] = {
        {"1 mon-fri 11:00-14:00\n2 mon-fry\n", "line 2: cannot read 'mon-fry'"},
        {"# notes\n\n256 mon\n", "line 3: cannot read '256' as a message number"},
        // Numbered from 1, as the editor shows messages.
        {"0 mon\n", "line 1: cannot read '0' as a message number"},
        {"-1 mon\n", "line 1: cannot read '-1' as a message number"},
        {"1\n", "line 1: cannot read '(an empty rule)'"},
        {std::string(600, 'x') + "\n", "line 1: longer than a line may be"},
        {std::string("1 mon\n1 tue\n1 wed\n1 thu\n1 fri\n1 sat\n1 sun\n1 mon\n1 tue\n1 wed\n1 thu\n"
                     "1 fri\n1 sat\n1 sun\n1 mon\n1 tue\n1 wed\n"),
         "line 17: more than 16 rules for 1"},
        {std::string("1 mon\x00tue\n", 10), "line 1: cannot read 'mon\\x00tue'"},
    };
    for (const Case& c : cases) {
        ScheduleRead read = parseSchedule(c.text);
        EXPECT_EQ(read.status, ScheduleRead::Status::Damaged) << c.text;
        EXPECT_EQ(read.problem, c.problem) << c.text;
        // Sound lines before the bad one are dropped too. A message without a rule always runs, so
        // half a schedule would let messages run at the wrong times.
        EXPECT_TRUE(read.schedule.empty());
    }
    const ScheduleRead notes = parseSchedule("# only notes\r\n\r\n  3  mon-fri 11:00-14:00\r\n");
    ASSERT_TRUE(notes.ok());
    EXPECT_EQ(notes.schedule.rules(2), std::vector<RunRule>{rule("mon-fri 11:00-14:00")});

    ScheduleFixture f;
    for (int m = 0; m < 3; ++m) ASSERT_EQ(f.files->saveMessage(*f.buffer, m), SaveStatus::Saved);
    const std::string damaged = "1 mon\n2 mon-fry\n";
    f.dir.write(kScheduleFileName, damaged);
    followMessageSet(*f.files, f.dir.path(), f.reports);
    // A delete would renumber the rules, but a file that cannot be read cannot be renumbered: it
    // keeps its bytes and the owner gets one box.
    f.files->deleteMessage(0);
    EXPECT_EQ(f.dir.read(kScheduleFileName), damaged);
    ASSERT_EQ(f.ui.boxes.size(), 1u);
    EXPECT_EQ(f.ui.boxes[0].text,
              "The schedule schedule.txt cannot be read: line 2: cannot read 'mon-fry'\nThe file "
              "is kept as it is; mend it, or remove it to run every message that is on.");

    // A file too large to be a schedule is not read at all.
    f.dir.write(kScheduleFileName, std::string(kMaxScheduleFileBytes + 1, '#'));
    EXPECT_EQ(readSchedule(f.dir.path()).status, ScheduleRead::Status::Damaged);
}

struct SendFixture : ScheduleFixture {
    RecordingLink link;
    TransportObject transport;
    FixedClock clock{localTimeOf(at("2026-12-19 09:00"))};  // a Saturday

    SendFixture() {
        transport.portNumber = 1;
        for (const char* text : {"Coffee", "Lunch menu", "Open"}) {
            setText(text);
            EXPECT_EQ(files->saveMessage(*buffer, buffer->currentMessage++), SaveStatus::Saved);
        }
        buffer->currentMessage = 0;
    }
    // Null means no filter. Each call clears the buffer and loads message 0 again, so that sends
    // start alike and their bytes can be compared. It expects success, so the refused send at the
    // end is set up by hand.
    std::string sendAll(RunFilter* filter) {
        SendOperations ops({settings, *buffer, *files, reports, transport, link, clock});
        ops.setRunFilter(filter);
        clearBuffer(*buffer, ClearKind::KeepAttributes);
        files->loadMessage(*buffer, 0);
        EXPECT_EQ(ops.sendAllSequence(EditedMessage::AlreadySaved).outcome, SendOutcome::Sent);
        return link.last();
    }
};

TEST(ProgrammeSend, SendAllLeavesOutWhatIsNotDueAndSaysUntilWhen) {
    SendFixture f;
    // One filter serves several sends while the file changes between them, so each send must go by
    // the file as it then stands.
    ScheduleFilter filter(f.dir.path(), f.clock, f.reports);
    // Without a schedule file the filter changes no byte.
    const std::string everything = f.sendAll(nullptr);
    EXPECT_EQ(f.sendAll(&filter), everything);

    f.writeRules({{1, "mon-fri 11:00-14:00"}});
    const std::string due = f.sendAll(&filter);
    EXPECT_EQ(due.find("Lunch menu"), std::string::npos);
    EXPECT_NE(due.find("Open"), std::string::npos);
    // The two messages still due are listed as A and B, with no gap for the one left out. The
    // literal is split because the E would otherwise be read as part of the hex escape.
    EXPECT_NE(due.find("\x02"
                       "E.TUAB\x03"),
              std::string::npos);
    ASSERT_FALSE(f.ui.boxes.empty());
    EXPECT_NE(
        f.ui.boxes.back().text.find("\nMessages left out, not due now: 1, until 2026-12-21 11:00."),
        std::string::npos)
        << f.ui.boxes.back().text;

    // Everything left out: the sign gets one empty text file, as when every message is off.
    f.writeRules({{0, "mon"}, {1, "mon"}, {2, "every 01-01"}});
    // The clock stands on a Saturday in December, so neither the Monday rules nor the yearly one
    // fits, and no label follows E.TU.
    EXPECT_NE(f.sendAll(&filter).find("\x02"
                                      "E.TU\x03"),
              std::string::npos);

    f.dir.write(kScheduleFileName, "1 mon-fry\n");
    // An unreadable schedule must stop the send before anything goes out, so the link's count is
    // taken first and compared afterwards.
    const std::size_t sent = f.link.sent.size();
    SendOperations ops({f.settings, *f.buffer, *f.files, f.reports, f.transport, f.link, f.clock});
    ops.setRunFilter(&filter);
    EXPECT_EQ(ops.sendAllSequence(EditedMessage::AlreadySaved).outcome, SendOutcome::NotSent);
    EXPECT_EQ(f.link.sent.size(), sent);
}

}  // namespace
}  // namespace signcast
