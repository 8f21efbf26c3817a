// Typing after each button and list of both bars, and after the Play window: the words land
// where the caret is, in the message shown, and never press the button again.

#include <QPushButton>
#include <QTextBlock>

#include "scenario.h"
#include "shell/play_window.h"

using namespace signcast;
using namespace signcast::scenario;

// Qt Test stores column values by metatype, so an enum used in addColumn and QFETCH is declared
// here. The macro specialises a Qt template, hence global scope and full names.
Q_DECLARE_METATYPE(signcast::Control)
Q_DECLARE_METATYPE(signcast::scenario::Sign)

class FocusScenarios : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once per row.
    // Rename both together, or QFETCH finds no data.
    void theKeyboardIsOnTheTextAfterEveryStart_data();
    void theKeyboardIsOnTheTextAfterEveryStart();
    void typingAfterAButton_data();
    void typingAfterAButton();
    void typingAfterAList_data();
    void typingAfterAList();
    void barControlsNeverHoldTheKeyboard();
    void f1WithoutABrowserShowsTheGuideInItsOwnWindow();
    void thePlayWindowTakesTheKeyboardAndGivesItBack_data();
    void thePlayWindowTakesTheKeyboardAndGivesItBack();
};

void FocusScenarios::theKeyboardIsOnTheTextAfterEveryStart_data() {
    QTest::addColumn<Sign>("sign");
    QTest::newRow("the search finds the sign") << Sign::Loopback;
    QTest::newRow("no search") << Sign::None;
    QTest::newRow("the sign never answers") << Sign::NeverReads;
}

// Nobody gives the window the keyboard: whatever the search found, the first keys typed after
// each start land in the text, and F1 works.
void FocusScenarios::theKeyboardIsOnTheTextAfterEveryStart() {
    QFETCH(Sign, sign);
    Scenario s("CAFE120", sign);
    QString expected;
    // The text is kept across restarts, so the expected words add up: GO1, then GO1GO2, then
    // GO1GO2GO3. End puts the caret behind the earlier words first.
    for (int start = 1; start <= 3; ++start) {
        QVERIFY(start == 1 ? s.start() : s.restart());
        // Counted afresh for each start, so one F1 must give exactly one call. The opener returns
        // true, as a browser that took the page would.
        int helpOpened = 0;
        s.window().setHelpOpener([&](const QUrl&) { return ++helpOpened > 0; });
        s.key(Qt::Key_End);
        s.type("GO" + QString::number(start));
        expected += "GO" + QString::number(start);
        QCOMPARE(Scenario::textOf(s.editor().buffer()), expected);
        s.key(Qt::Key_F1);
        QCOMPARE(helpOpened, 1);
    }
}

// Each row is named by its control's number, which is what a failure prints. Play is not among
// them: its window takes the keyboard, which thePlayWindowTakesTheKeyboardAndGivesItBack checks.
void FocusScenarios::typingAfterAButton_data() {
    QTest::addColumn<Control>("button");
    for (Control c :
         {Control::NewMessage, Control::FirstMessage, Control::PreviousMessage,
          Control::NextMessage, Control::LastMessage, Control::Preview, Control::SendAll,
          Control::MessageOnOff, Control::Cut, Control::Copy, Control::Paste,
          Control::OpenFontPalette, Control::OpenColourPalette, Control::Flash, Control::AlignLeft,
          Control::AlignCentre, Control::Header, Control::OpenAnimationPalette})
        QTest::newRow(qPrintable(QString::number(static_cast<int>(c)))) << c;
}

void FocusScenarios::typingAfterAButton() {
    QFETCH(Control, button);
    Scenario s;
    // With the middle message of three shown, the first, previous, next and last buttons all have
    // another message to go to.
    s.writeMessages({"ONE", "TWO", "THREE"});
    QVERIFY(s.start());
    s.click(Control::NextMessage);
    s.key(Qt::Key_End);
    s.click(button);

    // The reference follows later edits, so message, mode and expected text are copied after the
    // click and before the typing. That lets one test serve buttons that change the message, the
    // text or the mode. With TWO shown and the caret at 3, the result must be "TWO Second message
    // here".
    const MessageBuffer& buffer = s.editor().buffer();
    const int message = buffer.currentMessage;
    const bool header = buffer.headerMode;
    QString expected = Scenario::textOf(buffer);
    expected.insert(buffer.caret, QStringLiteral(" Second message here"));
    // The leading space matters: a button holding the keyboard would be pressed by it.
    s.type(" Second message here");
    QCOMPARE(buffer.currentMessage, message);
    QCOMPARE(buffer.headerMode, header);
    QCOMPARE(Scenario::textOf(buffer), expected);
    QCOMPARE(Scenario::keyboard(), &s.window());
}

// The rows marked "the same" pick the entry already current. No value changes then, so giving the
// keyboard back must not depend on a change.
void FocusScenarios::typingAfterAList_data() {
    QTest::addColumn<Control>("list");
    QTest::addColumn<QString>("item");
    QTest::newRow("mode, another") << Control::ModeList << "Roll up";
    QTest::newRow("mode, the same") << Control::ModeList << "Automode";
    QTest::newRow("speed, another") << Control::SpeedList << "3 s";
    QTest::newRow("zoom, another") << Control::ZoomList << " 50 %";
    QTest::newRow("zoom, the same") << Control::ZoomList << "100 %";
    QTest::newRow("font size, another") << Control::FontSizeList << "16";
    QTest::newRow("font size, the same") << Control::FontSizeList << "7";
}

void FocusScenarios::typingAfterAList() {
    QFETCH(Control, list);
    QFETCH(QString, item);
    Scenario s;
    QVERIFY(s.start());
    s.type("AB");
    s.choose(list, item);
    s.type(" cd");
    QCOMPARE(Scenario::textOf(s.editor().buffer()), QStringLiteral("AB cd"));
    QCOMPARE(Scenario::keyboard(), &s.window());
}

void FocusScenarios::barControlsNeverHoldTheKeyboard() {
    Scenario s;
    QVERIFY(s.start());
    // The numbers come from the bars' own templates, so a control added to a template is checked
    // too. NoFocus rules out both a click and Tab.
    for (PaletteWindow* bar : {s.window().palettes().messageBar(), s.window().palettes().toolBar()})
        for (const TemplateControl& c : bar->dialogTemplate().controls)
            QCOMPARE(bar->control(c.number)->focusPolicy(), Qt::NoFocus);
}

void FocusScenarios::f1WithoutABrowserShowsTheGuideInItsOwnWindow() {
    Scenario s;
    QVERIFY(s.start());
    // A desktop with no browser launcher takes nothing.
    s.window().setHelpOpener([](const QUrl&) { return false; });
    s.key(Qt::Key_F1);
    HelpWindow* help = s.window().helpWindow();
    QVERIFY(help && help->isVisible());
    // A window manager places and maps it in its own time.
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QCOMPARE(help->windowTitle(), QStringLiteral("Signcast user guide"));
    QVERIFY(help->toPlainText().contains(QStringLiteral("Sending to the sign")));

    // A link of the guide opens its page in the same window.
    QTextCursor link;
    // The break leaves only the fragment loop; the cursor, null until a link is found, ends the
    // block loop.
    for (QTextBlock block = help->document()->begin(); block.isValid() && link.isNull();
         block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorHref() == QStringLiteral("sending.html")) {
                link = QTextCursor(help->document());
                // One character into the link, so that the click lands on its text and not on its
                // edge.
                link.setPosition(it.fragment().position() + 1);
                break;
            }
    QVERIFY(!link.isNull());
    // cursorRect is in viewport coordinates, so the viewport does the mapping, not the window.
    Scenario::clickAt(help->viewport()->mapToGlobal(help->cursorRect(link).center()));
    QVERIFY(help->source().toString().endsWith(QStringLiteral("sending.html")));
    QVERIFY(help->windowTitle() != QStringLiteral("Signcast user guide"));
}

enum class PlayOpener { Button, F5, ShiftF5 };
Q_DECLARE_METATYPE(PlayOpener)

void FocusScenarios::thePlayWindowTakesTheKeyboardAndGivesItBack_data() {
    // Each message fills one page: one page is the shown message alone, two are both messages.
    QTest::addColumn<PlayOpener>("opener");
    QTest::addColumn<int>("pages");
    QTest::newRow("Play button") << PlayOpener::Button << 1;
    QTest::newRow("F5") << PlayOpener::F5 << 1;
    QTest::newRow("Shift+F5") << PlayOpener::ShiftF5 << 2;
}

void FocusScenarios::thePlayWindowTakesTheKeyboardAndGivesItBack() {
    QFETCH(PlayOpener, opener);
    QFETCH(int, pages);
    Scenario s;
    s.writeMessages({"SOUP", "TEA"});
    QVERIFY(s.start());
    s.key(Qt::Key_End);
    s.type(" HOT");
    if (opener == PlayOpener::Button)
        s.click(Control::Play);
    else
        s.key(Qt::Key_F5, opener == PlayOpener::ShiftF5 ? Qt::ShiftModifier : Qt::NoModifier);
    PlayWindow* play = s.window().playWindow();
    QVERIFY(play && play->isVisible());
    // The window system activates windows in its own time, so activation and keyboard are waited
    // for, here and after closing.
    QVERIFY(QTest::qWaitForWindowActive(play));
    QTRY_COMPARE(Scenario::keyboard(), play);
    QCOMPARE(play->timeline()->pages().size(), static_cast<std::size_t>(pages));
    QVERIFY(play->ticking());

    // Space pauses, the Step button takes no keyboard, Esc closes and stops the playback.
    s.key(Qt::Key_Space);
    QVERIFY(!play->timeline()->playing());
    // If Step took the keyboard, the Esc below would go to the button first.
    Scenario::clickAt(play->stepButton()->mapToGlobal(play->stepButton()->rect().center()));
    QCOMPARE(Scenario::keyboard(), play);
    s.key(Qt::Key_Escape);
    QVERIFY(!play->isVisible());
    QVERIFY(!play->ticking());
    QTRY_COMPARE(Scenario::keyboard(), &s.window());

    // No click or End comes before this, so the words also prove that the caret stayed behind HOT.
    s.type(" TODAY");
    QCOMPARE(Scenario::textOf(s.editor().buffer()), QStringLiteral("SOUP HOT TODAY"));
    QCOMPARE(s.editor().buffer().currentMessage, 0);
}

QTEST_MAIN(FocusScenarios)
#include "focus_scenarios.moc"
