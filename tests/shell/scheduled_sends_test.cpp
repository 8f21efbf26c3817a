// The editor's own sends at the programme's change times: the timer stands at the next change,
// sends there, follows the programme's file, the clock being set and the summer-time nights, and
// waits while the editor is busy. In the running editor, such a send shows no box and its
// failure is on the status line; the setting is kept in Editor.ini.

#include "shell/scheduled_sends.h"

#include <QAction>
#include <QtTest>
#include <cstdlib>
#include <ctime>

#include "schedule/schedule.h"
#include "shell_fixture.h"

using namespace signcast;
using namespace signcast::testing;

namespace {

LocalTime at(const char* text, int second = 0) {
    LocalTime t = localTimeOf(*parseWallMinute(text));
    t.second = second;
    return t;
}

WallMinute minute(const char* text) { return *parseWallMinute(text); }

void setZone(const char* zone) {
    qputenv("TZ", zone);
    tzset();
}

void writeProgramme(const TempFolder& dir, const std::string& text) {
    dir.write("schedule.txt", text);
}

// The timer with its sends counted.
struct Sends {
    TempFolder dir;
    FixedClock clock{at("2026-12-14 10:59", 30)};
    int sent = 0;
    bool ready = true;
    ScheduledSends sends{dir.path(), clock, [this] { ++sent; }, [this] { return ready; }};
};

}  // namespace

class ScheduledSendsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { setZone("UTC"); }
    void sendsAtEachChangeAndPlansTheNext();
    void followsTheProgrammeAndTheClock();
    void waitsWhileTheEditorIsBusy();
    void summerTimeNights();
    void aSendByTheProgrammeAsksNoOneAndSaysHowItWent();
};

void ScheduledSendsTest::sendsAtEachChangeAndPlansTheNext() {
    Sends s;
    writeProgramme(s.dir, "1 mon-fri 11:00-14:00\n");
    QVERIFY(!s.sends.timer().isActive());
    s.sends.setEnabled(true);
    QCOMPARE(s.sends.nextChange(), minute("2026-12-14 11:00"));
    QCOMPARE(s.sends.timer().interval(), 30 * 1000);

    // Early by a moment: nothing is sent and the same change stays planned.
    s.sends.timeUp();
    QCOMPARE(s.sent, 0);
    QCOMPARE(s.sends.nextChange(), minute("2026-12-14 11:00"));

    s.clock.set(at("2026-12-14 11:00"));
    s.sends.timeUp();
    QCOMPARE(s.sent, 1);
    QCOMPARE(s.sends.nextChange(), minute("2026-12-14 14:00"));
    QCOMPARE(s.sends.timer().interval(), 3 * 3600 * 1000);

    // Friday's end is followed by Monday's start.
    s.clock.set(at("2026-12-18 14:00"));
    s.sends.timeUp();
    QCOMPARE(s.sent, 2);
    QCOMPARE(s.sends.nextChange(), minute("2026-12-21 11:00"));

    s.sends.setEnabled(false);
    QVERIFY(!s.sends.timer().isActive());
    QCOMPARE(s.sends.nextChange(), std::nullopt);
    s.sends.timeUp();
    QCOMPARE(s.sent, 2);
}

void ScheduledSendsTest::followsTheProgrammeAndTheClock() {
    Sends s;
    // Without a programme nothing changes, and nothing is planned.
    s.sends.setEnabled(true);
    QCOMPARE(s.sends.nextChange(), std::nullopt);
    QVERIFY(!s.sends.timer().isActive());

    // The programme's file is replaced, as the editor and signcast-cli write it.
    Schedule programme;
    std::string stoppedAt;
    programme.setRules(0, {*parseRule("mon-fri 12:00-13:00", stoppedAt)});
    QVERIFY(!writeSchedule(s.dir.path(), programme));
    QTRY_COMPARE(s.sends.nextChange(), minute("2026-12-14 12:00"));
    QVERIFY(s.sends.timer().isActive());

    // Set on past the planned change (or woken after it): what is due now is sent at once.
    s.clock.set(at("2026-12-15 09:00"));
    s.sends.clockSet();
    QCOMPARE(s.sent, 1);
    QCOMPARE(s.sends.nextChange(), minute("2026-12-15 12:00"));
    // Set back: the coming change is planned again, nothing is sent.
    s.clock.set(at("2026-12-14 08:00"));
    s.sends.clockSet();
    QCOMPARE(s.sent, 1);
    QCOMPARE(s.sends.nextChange(), minute("2026-12-14 12:00"));

    // A damaged file plans nothing (the send says what is wrong with it).
    writeProgramme(s.dir, "1 mon-fry\n");
    s.sends.replan();
    QCOMPARE(s.sends.nextChange(), std::nullopt);
}

void ScheduledSendsTest::waitsWhileTheEditorIsBusy() {
    Sends s;
    writeProgramme(s.dir, "1 mon-fri 11:00-14:00\n");
    s.sends.setEnabled(true);
    s.clock.set(at("2026-12-14 11:00"));
    s.ready = false;
    s.sends.timeUp();
    QCOMPARE(s.sent, 0);
    QCOMPARE(s.sends.timer().interval(), ScheduledSends::kRetryMs);
    QCOMPARE(s.sends.nextChange(), minute("2026-12-14 11:00"));
    s.ready = true;
    s.sends.timeUp();
    QCOMPARE(s.sent, 1);
}

void ScheduledSendsTest::summerTimeNights() {
    setZone("Europe/Berlin");
    Sends s;
    // 2027-03-28: at 02:00 the clocks go to 03:00, so 02:30 comes at the jump, an hour after 01:00.
    writeProgramme(s.dir, "1 sun 02:30-04:00\n");
    s.clock.set(at("2027-03-28 01:00"));
    s.sends.setEnabled(true);
    QCOMPARE(s.sends.nextChange(), minute("2027-03-28 02:30"));
    QCOMPARE(s.sends.timer().interval(), 3600 * 1000);
    // From the jump to 04:00 is an hour too.
    s.clock.set(at("2027-03-28 03:00"));
    s.sends.timeUp();
    QCOMPARE(s.sent, 1);
    QCOMPARE(s.sends.timer().interval(), 3600 * 1000);

    // 2027-10-31: 03:00 goes back to 02:00. The change at 02:30 is sent once, not again when the
    // repeated hour comes back to it.
    s.clock.set(at("2027-10-31 01:00"));
    s.sends.replan();
    QCOMPARE(s.sends.nextChange(), minute("2027-10-31 02:30"));
    s.clock.set(at("2027-10-31 02:30"));
    s.sends.timeUp();
    QCOMPARE(s.sent, 2);
    s.clock.set(at("2027-10-31 02:10"));  // the hour again
    s.sends.replan();
    QCOMPARE(s.sends.nextChange(), minute("2027-10-31 04:00"));
}

void ScheduledSendsTest::aSendByTheProgrammeAsksNoOneAndSaysHowItWent() {
    ShellWorkspace workspace;  // COM 0: every send fails
    writeMessages(workspace, {"SOUP"});
    RunningEditor editor(workspace);
    QVERIFY(editor.started);
    QVERIFY(!editor.app->scheduledSends().enabled());

    editor.window().sendAtChangesAction()->trigger();
    QVERIFY(editor.app->scheduledSends().enabled());
    QVERIFY(workspace.dir.read("Editor.ini").find("SendAtChanges=1") != std::string::npos);

    editor.app->sendOnSchedule();
    QVERIFY(editor.ui.boxes.empty());
    QVERIFY(
        editor.window().signStatus()->toolTip().contains(QStringLiteral("last send failed at")));
    QCOMPARE(editor.editor().lastSend().scope, SendScope::AllMessages);
    QCOMPARE(editor.text(), std::string("SOUP"));

    // The user's own Send All still says why.
    editor.click(static_cast<int>(Control::SendAll));
    QCOMPARE(editor.ui.boxes.size(), std::size_t{1});

    editor.window().sendAtChangesAction()->trigger();
    QVERIFY(!editor.app->scheduledSends().enabled());
    QVERIFY(workspace.dir.read("Editor.ini").find("SendAtChanges=0") != std::string::npos);
}

QTEST_MAIN(ScheduledSendsTest)
#include "scheduled_sends_test.moc"
