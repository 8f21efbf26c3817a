// The Runs dialog: rows read as rules, opened by F6 and its button, OK writing the schedule file
// and the status line's summary, Cancel and unreadable rows writing nothing, a damaged file kept,
// and the offer to write the installed timer again.

#include "shell/runs_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "schedule/schedule.h"
#include "schedule/timer_units.h"
#include "shell/tips.h"
#include "shell_fixture.h"

using namespace signcast;
using namespace signcast::testing;

namespace {

// Checks the way of a run rule from the dialog's fields to the schedule file and back. The first
// test converts rows directly; those that follow open the dialog in a running editor, fill its
// fields, close it, and compare the file, the status line and the boxes shown. The schedule file
// is the shared state: the dialog is filled from it, OK writes to it, and a test may change it
// behind the dialog's back. After OK or Cancel the window no longer has a dialog, so the pointer
// is fetched again at each opening.
constexpr std::uint8_t kMonToFri = 0x3E;
// Days are bits with Sunday lowest, so Monday to Friday are bits 1 to 5: 2+4+8+16+32 = 0x3E, and
// 0x7F is the whole week.
constexpr std::uint8_t kSunday = 0x01;
constexpr std::uint8_t kFriday = 0x20;

// Reads the file with the program's own reader and formats the result again, so the tests compare
// the rules as understood and not the bytes as written. An unreadable file gives "damaged", which
// matches no expected rule.
std::string fileText(const ShellWorkspace& workspace) {
    const ScheduleRead read = readSchedule(workspace.dir.path());
    return read.ok() ? scheduleFileText(read.schedule) : "damaged";
}

}  // namespace

class RunsDialogTest : public QObject {
    Q_OBJECT
private slots:
    void rowsReadAsRules();
    void f6OpensItAndOkWritesTheRulesAndTheStatusLine();
    void cancelAndUnreadableRowsWriteNothing();
    void aDamagedScheduleIsReportedAndKept();
    void theInstalledTimerIsWrittenAgainWhenTheUserSaysSo();
    void theRunsButtonHasItsTip();
};

void RunsDialogTest::rowsReadAsRules() {
    struct Case {
        RuleRow row;
        const char* rule;  // the rule's one-line form, or the word the row stopped at
        bool read;
    };
    // The one-line form leaves out what does not restrict: all seven days, and 00:00-24:00. Times
    // may pass midnight and yearly dates may pass New Year. Refused are no day, equal times, 24:00
    // as a start, an hour of one digit, a date that does not exist, and a full date where the
    // yearly form wants month and day.
    const Case cases[] = {
        {{kMonToFri, "11:00", "14:00", DateRange::Always, "", ""}, "mon-fri 11:00-14:00", true},
        {{kSunday, "00:00", "24:00", DateRange::Always, "", ""}, "sun", true},
        {{kFriday, "22:00", "02:00", DateRange::Always, "", ""}, "fri 22:00-02:00", true},
        {{0x7F, "09:00", "18:00", DateRange::OneYear, "2026-12-01", "2026-12-24"},
         "09:00-18:00 2026-12-01..2026-12-24",
         true},
        {{0x7F, "00:00", "24:00", DateRange::EveryYear, "12-20", "01-06"},
         "every 12-20..01-06",
         true},
        {{0, "11:00", "14:00", DateRange::Always, "", ""}, "", false},
        {{kSunday, "11:00", "11:00", DateRange::Always, "", ""}, "11:00-11:00", false},
        {{kSunday, "24:00", "02:00", DateRange::Always, "", ""}, "24:00-02:00", false},
        {{kSunday, "9:00", "12:00", DateRange::Always, "", ""}, "9:00-12:00", false},
        {{kSunday, "00:00", "24:00", DateRange::OneYear, "2026-02-30", "2026-03-01"},
         "2026-02-30..2026-03-01",
         false},
        {{kSunday, "00:00", "24:00", DateRange::EveryYear, "2026-12-01", "12-24"},
         "2026-12-01..12-24",
         false},
    };
    for (const Case& c : cases) {
        std::string stoppedAt;
        const auto rule = ruleFromRow(c.row, stoppedAt);
        // Compared before the branch, so a row wrongly read or wrongly refused fails here and the
        // code below can rely on the table.
        QCOMPARE(rule.has_value(), c.read);
        if (!rule) {
            // For a refused row the table holds the words at fault, such as "24:00-02:00"; a row
            // without days has no such words and leaves this empty.
            QCOMPARE(stoppedAt, std::string(c.rule));
            continue;
        }
        QCOMPARE(formatRule(*rule), std::string(c.rule));
        // And back: the dialog shows a rule as the row it was made from.
        const auto again = ruleFromRow(rowFromRule(*rule), stoppedAt);
        // Compares the rules themselves and not their text, so a field lost on the way through the
        // row would show.
        QVERIFY(again && *again == *rule);
    }
}

void RunsDialogTest::f6OpensItAndOkWritesTheRulesAndTheStatusLine() {
    ShellWorkspace workspace;
    writeMessages(workspace, {"SOUP", "TEA", "CLOSED"});
    RunningEditor editor(workspace);
    QVERIFY(editor.started);
    MainWindow& window = editor.window();
    // Moves to message 2, so that a dialog or file that always used the first message would fail
    // below.
    editor.click(static_cast<int>(Control::NextMessage));
    QVERIFY(window.runsStatus()->text().isEmpty());

    QTest::keyClick(&window, Qt::Key_F6);
    RunsDialog* dialog = window.runsDialog();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Runs of message 2"));
    QCOMPARE(dialog->rowCount(), 0);
    QCOMPARE(dialog->note()->text(),
             QStringLiteral("No rule: the message runs whenever it is on."));
    // The week of the three messages that are on.
    WeekPicture three;
    // Messages count from 0 here, while the dialog's title counts from 1.
    three.messages = {0, 1, 2};
    const Size size = weekPictureSize(three);
    // Only the size is compared: it must be that of a picture made for the same three messages.
    QCOMPARE(dialog->week()->pixmap().size(), QSize(size.width, size.height));

    QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
    QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
    QCOMPARE(dialog->rowCount(), 2);
    const RunsDialog::Row& weekdays = dialog->row(0);
    // The day buttons start with Monday, unlike the bits of a rule, so places 5 and 6 are Saturday
    // and Sunday. Clearing them leaves mon-fri, as a new row has every day set.
    for (int place : {5, 6}) weekdays.days[static_cast<std::size_t>(place)]->setChecked(false);
    weekdays.from->setText("11:00");
    weekdays.to->setText("14:00");
    const RunsDialog::Row& christmas = dialog->row(1);
    // The enum's value serves as the list index, so the entries of the box must stand in the order
    // of DateRange.
    christmas.dates->setCurrentIndex(static_cast<int>(DateRange::EveryYear));
    christmas.first->setText("12-24");
    // Days and times of this row stay as they were added, the whole week from 00:00 to 24:00,
    // which is why the file shows nothing but the dates.
    christmas.last->setText("12-26");
    QVERIFY(dialog->okButton()->isEnabled());
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);

    QVERIFY(!window.runsDialog());
    QVERIFY(editor.ui.boxes.empty());
    // Only the end is compared, which leaves room for other text before the rules. Both lines
    // begin with 2, the message's number counted from 1, in the order of the rows.
    QVERIFY(QString::fromStdString(fileText(workspace))
                .endsWith("2 mon-fri 11:00-14:00\n2 every 12-24..12-26\n"));
    // The summary has its own form: day names with capitals, rules parted by semicolons, and no
    // "every" before yearly dates.
    QCOMPARE(window.runsStatus()->text(), QStringLiteral("Mon-Fri 11:00-14:00; 12-24..12-26"));
    // The rules are those of message 2 only.
    editor.click(static_cast<int>(Control::PreviousMessage));
    QVERIFY(window.runsStatus()->text().isEmpty());

    // The button opens it with the rules as rows, in the language of the workspace.
    editor.click(static_cast<int>(Control::NextMessage));
    editor.click(static_cast<int>(Control::Runs));
    // OK has closed the first dialog, so the old pointer is replaced before any row is read.
    dialog = window.runsDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->rowCount(), 2);
    QCOMPARE(dialog->row(0).from->text(), QStringLiteral("11:00"));
    // Friday at place 4 is set and Saturday at place 5 is not, which pins the edge of mon-fri
    // after its way through the file.
    QVERIFY(!dialog->row(0).days[5]->isChecked() && dialog->row(0).days[4]->isChecked());
    QCOMPARE(dialog->row(1).dates->currentIndex(), static_cast<int>(DateRange::EveryYear));
    // Removing a row and OK leaves the other.
    QTest::mouseClick(dialog->row(0).remove, Qt::LeftButton);
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    QVERIFY(QString::fromStdString(fileText(workspace)).endsWith("\n2 every 12-24..12-26\n"));
}

void RunsDialogTest::cancelAndUnreadableRowsWriteNothing() {
    ShellWorkspace workspace;
    // Set before the editor starts; the country decides the language of the title, day names and
    // notes checked below.
    workspace.set("Country", "France");
    writeMessages(workspace, {"SOUP", "TEA"});
    RunningEditor editor(workspace);
    QVERIFY(editor.started);
    MainWindow& window = editor.window();
    QTest::keyClick(&window, Qt::Key_F6);
    RunsDialog* dialog = window.runsDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Diffusion du message 1"));
    QCOMPARE(dialog->rowCount(), 0);
    QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
    const RunsDialog::Row& row = dialog->row(0);
    QCOMPARE(row.days[0]->text(), QStringLiteral("lun"));
    // The start keeps its 00:00 from the new row, so the note quotes the whole span,
    // "00:00-25:00". The end may go up to 24:00, which the test sets next.
    row.to->setText("25:00");
    QVERIFY(!dialog->okButton()->isEnabled());
    QCOMPARE(dialog->note()->text(),
             QStringLiteral("La règle 1 ne peut pas être lue à « 00:00-25:00 »."));
    row.to->setText("24:00");
    for (QToolButton* day : row.days) day->setChecked(false);
    QCOMPARE(dialog->note()->text(), QStringLiteral("La règle 1 n'a aucun jour."));
    // One day is enough to make the row valid again, so the dialog is cancelled while it holds a
    // rule that OK could have written.
    row.days[6]->setChecked(true);
    QVERIFY(dialog->okButton()->isEnabled());
    dialog->reject();
    QVERIFY(!window.runsDialog());
    // There was no schedule file at the start, and cancelling must not create one, not even an
    // empty one.
    QVERIFY(!std::filesystem::exists(schedulePath(workspace.dir.path())));
}

void RunsDialogTest::aDamagedScheduleIsReportedAndKept() {
    ShellWorkspace workspace;
    writeMessages(workspace, {"SOUP"});
    const std::string damaged = "1 mon-fry\n";
    // Written before the editor starts, so the damage is already there when F6 first reads the
    // rules.
    workspace.dir.write(kScheduleFileName, damaged);
    RunningEditor editor(workspace);
    QVERIFY(editor.started);
    QTest::keyClick(&editor.window(), Qt::Key_F6);
    QVERIFY(!editor.window().runsDialog());
    QCOMPARE(editor.ui.boxes.size(), std::size_t{1});
    // The message has to name the line and the word that could not be read; what follows is left
    // open.
    QVERIFY(editor.ui.boxes[0].text.starts_with(
        "The schedule schedule.txt cannot be read: line 1: cannot read 'mon-fry'"));
    QCOMPARE(workspace.dir.read(kScheduleFileName), damaged);

    // Damaged while the dialog stood: OK reports it and writes nothing.
    workspace.dir.write(kScheduleFileName, "1 sun\n");
    QTest::keyClick(&editor.window(), Qt::Key_F6);
    RunsDialog* dialog = editor.window().runsDialog();
    QVERIFY(dialog);
    workspace.dir.write(kScheduleFileName, damaged);
    // Taking out the only row gives OK a change to write, so the unchanged file below shows that
    // the write was held back.
    QTest::mouseClick(dialog->row(0).remove, Qt::LeftButton);
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    // The second box shows that OK looks at the file again and does not rely on what was read when
    // the dialog opened.
    QCOMPARE(editor.ui.boxes.size(), std::size_t{2});
    QCOMPARE(workspace.dir.read(kScheduleFileName), damaged);
}

void RunsDialogTest::theInstalledTimerIsWrittenAgainWhenTheUserSaysSo() {
    ShellWorkspace workspace;
    writeMessages(workspace, {"SOUP", "TEA"});
    TempFolder config;
    // Points the unit files at a temporary folder, so the test neither finds nor changes timers of
    // the user who runs it.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.path().string()));
    // The unit's name is made from the folder's path, so links in the path are resolved first;
    // otherwise the file written here could carry another name than the one the editor looks for.
    const std::filesystem::path folder = std::filesystem::canonical(workspace.dir.path());
    const std::string timer = "systemd/user/" + unitName(folder) + ".timer";
    std::filesystem::create_directories(config / "systemd" / "user");
    // The 03:30 belongs to no rule of this test, so it tells an untouched timer from one written
    // again.
    config.write(timer, "[Timer]\nOnCalendar=*-*-* 03:30:00\n");

    RunningEditor editor(workspace);
    QVERIFY(editor.started);
    const auto setRule = [&](const char* from, BoxAnswer answer) {
        // The answer is queued before the click on OK, since the question comes up while that
        // click is being handled.
        editor.ui.answers.push_back(answer);
        QTest::keyClick(&editor.window(), Qt::Key_F6);
        RunsDialog* dialog = editor.window().runsDialog();
        QVERIFY(dialog);
        // The first call adds a row; later calls find the saved rule in row 0 and change its
        // start, so there is one rule throughout.
        if (dialog->rowCount() == 0) QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
        dialog->row(0).from->setText(from);
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    };
    setRule("07:15", BoxAnswer::No);
    QCOMPARE(editor.ui.boxes.size(), std::size_t{1});
    QCOMPARE(editor.ui.boxes[0].buttons, BoxButtons::YesNo);
    // After No the timer must keep its old text to the byte.
    QCOMPARE(config.read(timer), std::string("[Timer]\nOnCalendar=*-*-* 03:30:00\n"));

    setRule("08:45", BoxAnswer::Yes);
    QCOMPARE(editor.ui.boxes.size(), std::size_t{2});
    // As signcast-cli schedule install writes it: the change times, and the service beside it.
    const std::string written = config.read(timer);
    // The rule's start is a change time and gets its own OnCalendar line, with seconds added:
    // 08:45 becomes 08:45:00.
    QVERIFY2(written.find("OnCalendar=*-*-* 08:45:00\n") != std::string::npos, written.c_str());
    const std::string service = config.read("systemd/user/" + unitName(folder) + ".service");
    // The service must name the workspace folder and send all messages, as it runs without the
    // editor.
    QVERIFY2(service.find("signcast-cli\" -C \"" + folder.string() + "\" send --all") !=
                 std::string::npos,
             service.c_str());

    // Nothing changed: no question.
    setRule("08:45", BoxAnswer::Yes);
    // The rule is the same as before, so the count stays at two and the queued Yes is not used.
    QCOMPARE(editor.ui.boxes.size(), std::size_t{2});
    // The variable belongs to the whole process, so it is cleared for the tests that run after
    // this one.
    qunsetenv("XDG_CONFIG_HOME");
}

void RunsDialogTest::theRunsButtonHasItsTip() {
    const auto at =
        std::find(kTipControls.begin(), kTipControls.end(), static_cast<int>(Control::Runs));
    QVERIFY(at != kTipControls.end());
    // The place in kTipControls is also the index of the text, in every language.
    const int index = static_cast<int>(at - kTipControls.begin());
    QCOMPARE(tipText(Language::English, index),
             "Runs: when this message comes on and goes off (F6)");
    QCOMPARE(tipText(Language::German, index), "Laufzeiten: wann diese Mitteilung läuft (F6)");
}

// Supplies main() with a QApplication, which the dialog's widgets need before they can be made.
QTEST_MAIN(RunsDialogTest)
#include "runs_dialog_test.moc"
