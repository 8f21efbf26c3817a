// A week's programme made in the editor: the Runs dialog opened with its key, a rule that leaves
// the present moment out given to message 2 with clicks on the dialog's controls, and Send All
// sending message 1 alone, saying that one was left out.

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "scenario.h"
#include "schedule/schedule.h"
#include "shell/runs_dialog.h"

using namespace signcast;
using namespace signcast::scenario;

namespace {

// A click through the X server, which hands it to the window on top there: Qt's own lookup of
// the window at a point may find the main window under the dialog.
void clickOn(QWidget* widget) {
    QVERIFY(widget && widget->isVisible());
    const QPoint at = widget->mapToGlobal(widget->rect().center());
    QVERIFY(testing::runCommand("xdotool mousemove --sync " + std::to_string(at.x()) + " " +
                                std::to_string(at.y()) + " click 1")
                .status == 0);
    QTest::qWait(100);
    Scenario::settle();
}

}  // namespace

class ScheduleScenarios : public QObject {
    Q_OBJECT
private slots:
    void aRuleMadeInTheDialogLeavesItsMessageOutOfSendAll();
};

void ScheduleScenarios::aRuleMadeInTheDialogLeavesItsMessageOutOfSendAll() {
    Scenario s;
    s.writeMessages({"Coffee", "Lunch menu"});
    QVERIFY(s.start());
    s.click(Control::NextMessage);
    // F6 through the X server to whatever holds the keyboard. Its release reaches no window the
    // scenario's key count sees, as the modal dialog blocks the main window by then: the dialog
    // showing is what tells that the key arrived.
    QVERIFY(testing::runCommand("xdotool key F6").status == 0);
    RunsDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = s.window().runsDialog()) && dialog->isVisible());
    // Clicks land where the window manager put it.
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QCOMPARE(dialog->rowCount(), 0);

    // Every day but today: message 2 is not due now, whatever the time.
    clickOn(dialog->addButton());
    QCOMPARE(dialog->rowCount(), 1);
    const int today = SystemClock().now().weekday;  // 0 = Sunday; the toggles start on Monday
    clickOn(dialog->row(0).days[static_cast<std::size_t>((today + 6) % 7)]);
    QVERIFY(dialog->okButton()->isEnabled());
    clickOn(dialog->okButton());
    QTRY_VERIFY(!s.window().runsDialog());
    const ScheduleRead read = readSchedule(s.dir.path());
    QVERIFY(read.ok());
    QVERIFY(!read.schedule.scheduled(0));
    QCOMPARE(read.schedule.rules(1).size(), std::size_t{1});
    QCOMPARE(read.schedule.rules(1)[0].days, static_cast<std::uint8_t>(0x7F & ~(1 << today)));
    QVERIFY(!s.window().runsStatus()->text().isEmpty());

    s.ui.boxes.clear();
    s.click(Control::SendAll);
    QCOMPARE(s.ui.boxes.size(), std::size_t{1});
    QVERIFY2(
        s.ui.boxes[0].text.find("Messages left out, not due now: 1, until ") != std::string::npos,
        s.ui.boxes[0].text.c_str());
    // The start made two transmissions: the search and the time format.
    const nlohmann::json sent = s.signState(3);
    QVERIFY(!sent.is_null());
    const std::string sequence = sent["runSequence"].get<std::string>();
    QCOMPARE(sequence.size(), std::size_t{1});
    QCOMPARE(testing::textOf(sent["textFiles"][sequence]), std::string("Coffee"));
}

QTEST_MAIN(ScheduleScenarios)
#include "schedule_scenarios.moc"
