// The Play window: opened by F5, Shift+F5 and its button on the message bar, it plays what Preview
// or Send All would send, pauses, steps, scrubs, changes speed, and lists the warnings, each
// leading to its page.

#include "shell/play_window.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "shell/tips.h"
#include "shell_fixture.h"

using namespace signcast;
using namespace signcast::testing;

namespace {

// Drives a running editor through real key presses and clicks, then checks the Play window from
// three sides: the bytes and messages the editor says it played, the timeline, and the widgets
// that show it. Each test fills its own workspace before it starts the editor, so that the editor
// opens with those messages. The Play window is fetched from the main window after the key press
// and tested for null before use. Message texts are looked for as plain bytes in the played
// transmission, which shows what was chosen without fixing the rest of its layout.
bool contains(const std::vector<std::uint8_t>& bytes, std::string_view text) {
    // An empty text counts as found in any non-empty transmission, because std::search then
    // returns the beginning.
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

// Counts the dots that are neither black nor in the unlit colour. The mask drops the top byte, so
// 0xFF000000 counts as black; kUnlitDot is compared with the masked value and must therefore keep
// its own top byte zero.
int litDots(const Image& face) {
    int lit = 0;
    for (std::uint32_t p : face.pixels) lit += (p & 0xFFFFFF) != 0 && (p & 0xFFFFFF) != kUnlitDot;
    return lit;
}

}  // namespace

// Qt Test runs each private slot as a test of its own, so a new test has to be declared here as a
// slot to be run.
class PlayWindowTest : public QObject {
    Q_OBJECT
private slots:
    void f5PlaysTheMessageAsEditedAndTheButtonToo();
    void shiftF5PlaysEveryMessageThatIsOn();
    void playsPausesStepsScrubsAndChangesSpeed();
    void aWarningLeadsToItsPage();
    void closingStopsTheTimerAndGivesTheKeyboardBack();
    void thePlayButtonHasItsTip();
    void playAllAtAPickedDayAndTimeWithTheProgrammesWarnings();
};

void PlayWindowTest::f5PlaysTheMessageAsEditedAndTheButtonToo() {
    ShellWorkspace workspace;
    writeMessages(workspace, {"SOUP", "TEA"});
    RunningEditor editor(workspace);
    QVERIFY(editor.started);
    MainWindow& window = editor.window();
    // Typed and not saved yet: Play saves it first, as Preview does.
    QTest::keyClicks(&window, "HOT ");
    QTest::keyClick(&window, Qt::Key_F5);
    PlayWindow* play = window.playWindow();
    // A failed QVERIFY returns from the test, so the lines below may use the pointer without
    // testing it again.
    QVERIFY(play && play->isVisible());
    QVERIFY(contains(editor.editor().playedTransmission(), "HOT SOUP"));
    // The workspace holds TEA as well, so its absence shows that plain F5 takes the current
    // message alone.
    QVERIFY(!contains(editor.editor().playedTransmission(), "TEA"));
    QCOMPARE(play->timeline()->pages().size(), std::size_t{1});
    // The first 18 characters are exactly "Message 1, page 1:"; what the row says after the colon
    // is left open here.
    QCOMPARE(play->pageList()->item(0)->text().left(18), QStringLiteral("Message 1, page 1:"));
    QVERIFY(play->ticking());
    QVERIFY(litDots(play->face()) > 0);
    // Nothing was sent and no box came up.
    QVERIFY(editor.ui.boxes.empty());
    QCOMPARE(editor.text(), std::string("HOT SOUP"));

    play->close();
    // The same pointer is used after close(), so closing must hide the window and keep the object,
    // and the button must show that one again.
    editor.click(static_cast<int>(Control::Play));
    QVERIFY(play->isVisible());
    QCOMPARE(play->timeline()->pages().size(), std::size_t{1});
}

void PlayWindowTest::shiftF5PlaysEveryMessageThatIsOn() {
    ShellWorkspace workspace;
    writeMessages(workspace, {"SOUP", "TEA", "CAKE"});
    RunningEditor editor(workspace);
    QVERIFY(editor.started);
    // The on/off button acts on the message being shown, so the editor first moves from SOUP to
    // TEA.
    editor.click(static_cast<int>(Control::NextMessage));
    editor.click(static_cast<int>(Control::MessageOnOff));  // TEA off
    QTest::keyClick(&editor.window(), Qt::Key_F5, Qt::ShiftModifier);
    PlayWindow* play = editor.window().playWindow();
    QVERIFY(play && play->isVisible());
    const PlayTimeline& timeline = *play->timeline();
    QCOMPARE(timeline.pages().size(), std::size_t{2});
    // The second page played belongs to message 3: rows carry the message's number in the
    // workspace, not its place among those played.
    QCOMPARE(play->pageList()->item(1)->text().left(18), QStringLiteral("Message 3, page 1:"));
    // Every page's start is marked on the time line.
    const std::vector<int> marks{0,
                                 static_cast<int>(std::lround(timeline.pages()[1].start * 1000))};
    // Pages start at seconds and the marks are whole milliseconds, rounded: a page starting at
    // 3.25 s would be marked at 3250.
    QCOMPARE(play->timeLine()->marks(), marks);
    QCOMPARE(play->loopLabel()->text(),
             QString::fromStdString(timeline.loopText(Language::English)));
    // The editor still shows the message it showed.
    QCOMPARE(editor.editor().buffer().currentMessage, 1);
    QCOMPARE(editor.text(), std::string("TEA"));
}

void PlayWindowTest::playsPausesStepsScrubsAndChangesSpeed() {
    ShellWorkspace workspace;
    writeMessages(workspace, {"SOUP", "TEA"});
    RunningEditor editor(workspace);
    QVERIFY(editor.started);
    QTest::keyClick(&editor.window(), Qt::Key_F5, Qt::ShiftModifier);
    PlayWindow* play = editor.window().playWindow();
    QVERIFY(play);
    // This reference is read to the end of the test, so pausing, stepping and scrubbing must work
    // on the same timeline object.
    const PlayTimeline& timeline = *play->timeline();
    // Runs the event loop until the timer has moved the time on, so that the pause below is tested
    // from a time other than zero.
    QTRY_VERIFY(timeline.elapsed() > 0.1);

    // Space pauses: nothing moves and the timer stands still.
    QTest::keyClick(play, Qt::Key_Space);
    QVERIFY(!timeline.playing());
    QVERIFY(!play->ticking());
    QCOMPARE(play->playButton()->text(), QStringLiteral("Play"));
    const double paused = timeline.elapsed();
    // The wait lets events through; a timer still running would move the elapsed time and fail the
    // next line.
    QTest::qWait(100);
    QCOMPARE(timeline.elapsed(), paused);

    QTest::mouseClick(play->stepButton(), Qt::LeftButton);
    // A step adds one frame's time to the paused time and leaves the timer stopped.
    QCOMPARE(timeline.elapsed(), paused + PlayTimeline::kFrameSeconds);
    QVERIFY(!play->ticking());

    // The time line moved to the second page shows its face, the first page's differs.
    const Image first = play->face();
    // The cast cuts off part of a millisecond, and 500 more lands clearly inside the second page:
    // a start of 3 s gives 3500. The page has to last longer than half a second for this to hold.
    play->timeLine()->setValue(static_cast<int>(timeline.pages()[1].start * 1000) + 500);
    QCOMPARE(timeline.pageAt(timeline.position()), 1);
    QCOMPARE(play->pageList()->currentRow(), 1);
    QVERIFY(play->face().pixels != first.pixels);

    QTest::mouseClick(play->speedButton(2), Qt::LeftButton);
    QCOMPARE(timeline.speed(), 2);
    QTest::mouseClick(play->playButton(), Qt::LeftButton);
    QVERIFY(timeline.playing());
    QVERIFY(play->ticking());
    QCOMPARE(play->playButton()->text(), QStringLiteral("Pause"));
}

void PlayWindowTest::aWarningLeadsToItsPage() {
    ShellWorkspace workspace;
    writeMessages(workspace, {"SOUP", "   "});  // the second shows nothing
    RunningEditor editor(workspace);
    QVERIFY(editor.started);
    QTest::keyClick(&editor.window(), Qt::Key_F5, Qt::ShiftModifier);
    PlayWindow* play = editor.window().playWindow();
    QVERIFY(play);
    const PlayTimeline& timeline = *play->timeline();
    // Exactly one warning, so row 0 of the list below is the one for the blank message.
    QCOMPARE(timeline.warnings().size(), std::size_t{1});
    QListWidgetItem* item = play->warningList()->item(0);
    QCOMPARE(item->text(), QStringLiteral("Message 2, page 1: Shows nothing"));
    const QRect row = play->warningList()->visualItemRect(item);
    // The click goes to the viewport, since visualItemRect() gives its rectangle in the viewport's
    // coordinates.
    QTest::mouseClick(play->warningList()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      row.center());
    QCOMPARE(timeline.position(), timeline.pages()[1].start);
    QCOMPARE(play->timeLine()->value(),
             static_cast<int>(std::lround(timeline.pages()[1].start * 1000)));
}

void PlayWindowTest::closingStopsTheTimerAndGivesTheKeyboardBack() {
    ShellWorkspace workspace;
    writeMessages(workspace, {"SOUP"});
    RunningEditor editor(workspace);
    QVERIFY(editor.started);
    QTest::keyClick(&editor.window(), Qt::Key_F5);
    PlayWindow* play = editor.window().playWindow();
    QVERIFY(play && play->ticking());
    QTest::keyClick(play, Qt::Key_Escape);
    QVERIFY(!play->isVisible());
    QVERIFY(!play->ticking());
    // Focus may return only after further window events, so this waits for it instead of checking
    // once.
    QTRY_COMPARE(QApplication::focusWidget(), &editor.window());
}

void PlayWindowTest::thePlayButtonHasItsTip() {
    const auto at =
        std::find(kTipControls.begin(), kTipControls.end(), static_cast<int>(Control::Play));
    // Checked before the subtraction, as end() would give an index one past the last tip.
    QVERIFY(at != kTipControls.end());
    // A tip is found by its control's place in kTipControls, so the texts of every language have
    // to follow that order.
    const int index = static_cast<int>(at - kTipControls.begin());
    QCOMPARE(tipText(Language::English, index), "Play this message (F5), all messages (Shift+F5)");
    QCOMPARE(tipText(Language::French, index), "Lire ce message (F5), tous les messages (Maj+F5)");
    // The other tips stay the info texts they were.
    QCOMPARE(tipText(Language::English, 6), "Preview this message");
}

void PlayWindowTest::playAllAtAPickedDayAndTimeWithTheProgrammesWarnings() {
    ShellWorkspace workspace;
    writeMessages(workspace, {"LUNCH", "WEEKEND", "SALE"});
    // Rules name messages from 1, while playedMessages() below counts from 0: the lunch rule of
    // message 1 is checked as 0.
    workspace.dir.write("schedule.txt",
                        "1 mon-fri 11:00-14:00\n2 sat,sun\n3 2025-01-01..2025-01-31\n");
    RunningEditor editor(workspace);
    QVERIFY(editor.started);
    // Copies the texts out of the list, so a result stays as it was when the list is filled again
    // for another moment.
    const auto rows = [](const QListWidget* list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        return texts;
    };

    QTest::keyClick(&editor.window(), Qt::Key_F5, Qt::ShiftModifier);
    PlayWindow* play = editor.window().playWindow();
    QVERIFY(play && play->atNowButton()->isChecked() && play->atPickedButton()->isEnabled());
    // The picker can be used only once the picked moment is chosen; until then its value has no
    // effect on what plays.
    QVERIFY(!play->atPicker()->isEnabled());

    // Friday noon: the lunch menu alone, as Send All would send it then.
    play->atPicker()->setDateTime(QDateTime(QDate(2026, 12, 18), QTime(12, 0)));
    QTest::mouseClick(play->atPickedButton(), Qt::LeftButton);
    QVERIFY(play->atPicker()->isEnabled());
    // On a Friday the sat,sun rule does not hold, and the third rule ended on 2025-01-31, which
    // leaves message index 0.
    QCOMPARE(editor.editor().playedMessages(), std::vector<int>{0});
    QCOMPARE(play->moment().weekday, 5);
    QVERIFY(contains(editor.editor().playedTransmission(), "LUNCH"));
    QVERIFY(!contains(editor.editor().playedTransmission(), "WEEKEND"));
    QCOMPARE(play->pageList()->count(), 1);
    const QStringList warnings = rows(play->warningList());
    // Lunch ends on Friday at 14:00 and the weekend rule begins with Saturday at 00:00; the
    // warning names exactly the gap between them.
    QVERIFY2(warnings.contains(QStringLiteral("Nothing runs from Fri 2026-12-18 14:00 to Sat "
                                              "2026-12-19 00:00: the sign goes dark.")),
             qPrintable(warnings.join('\n')));
    QVERIFY(warnings.contains(QStringLiteral("Message 3 never runs: its dates are past.")));

    // Saturday noon: the weekend's message.
    play->atPicker()->setDateTime(QDateTime(QDate(2026, 12, 19), QTime(12, 0)));
    // With the picked moment already chosen, changing the date is enough to play again; no further
    // click is needed.
    QCOMPARE(editor.editor().playedMessages(), std::vector<int>{1});
    QVERIFY(contains(editor.editor().playedTransmission(), "WEEKEND"));

    // Back to now; a single message plays whatever the programme says.
    QTest::mouseClick(play->atNowButton(), Qt::LeftButton);
    // The two sides read the clock at different instants, so the year is compared and not the
    // minute.
    QCOMPARE(play->moment().year, SystemClock().now().year);
    QVERIFY(!play->atPicker()->isEnabled());
    play->close();
    QTest::keyClick(&editor.window(), Qt::Key_F5);
    // A single message does not depend on the moment, so neither choice is offered, and the
    // warning that message 3 never runs is gone although its rule still stands.
    QVERIFY(!play->atNowButton()->isEnabled() && !play->atPickedButton()->isEnabled());
    QVERIFY(!rows(play->warningList()).join('\n').contains(QStringLiteral("never runs")));
    QVERIFY(editor.ui.boxes.empty());
}

// Supplies main() with the QApplication that widgets need. The moc file is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(PlayWindowTest)
#include "play_window_test.moc"
