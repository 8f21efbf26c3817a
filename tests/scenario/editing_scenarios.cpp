// Editing as a person does it, through the real window: a line's alignment through edits and a
// save, Esc and the other control keys, and undo and redo across the history.

#include <QAbstractButton>

#include "scenario.h"

using namespace signcast;
using namespace signcast::scenario;

class EditingScenarios : public QObject {
    Q_OBJECT
private slots:
    void alignmentFollowsItsLine();
    void escAndTheOtherControlKeys();
    void undoAndRedoAcrossTheHistory();
    void escClosesTheOpenPopupPalette();
};

namespace {

bool pressed(Scenario& s, Control control) {
    auto* button = qobject_cast<QAbstractButton*>(s.window().control(static_cast<int>(control)));
    return button && button->isChecked();
}

// The caret to the start of the text and the edit surface as it then shows, below the first
// line where the caret blinks.
QImage surfaceAtStart(Scenario& s) {
    for (int i = 0; i < 12; ++i) s.key(Qt::Key_Up);
    const QImage all = s.canvas();
    return all.copy(0, all.height() / 4, all.width(), all.height() - all.height() / 4);
}

// One letter per line of a message: its alignment, '1' for left.
QString alignment(const MessageBuffer& buffer) {
    QString lines;
    for (int p = 0; p <= buffer.length; ++p)
        if (p == buffer.length || isLineBreak(buffer.text.chars[static_cast<std::size_t>(p)]))
            lines += QChar('0' + buffer.text.lineJustify[static_cast<std::size_t>(p)]);
    return lines;
}

QString text(Scenario& s) { return Scenario::textOf(s.editor().buffer()); }

bool shown(Scenario& s, Control control) {
    QWidget* c = s.window().control(static_cast<int>(control));
    return c && c->isVisible();
}

}  // namespace

// Ten lines on the eight-line board, line 9 left-aligned, then a letter replaced at the end of
// line 1: line 9 stays the left-aligned one, on screen, in the file and after Next and Previous.
void EditingScenarios::alignmentFollowsItsLine() {
    Scenario s("BOARD8");
    QVERIFY(s.start());
    for (int line = 1; line <= 10; ++line) {
        if (line > 1) s.key(Qt::Key_Return);
        s.type(QStringLiteral("LINE %1").arg(line));
    }
    s.key(Qt::Key_Up);  // the end of line 9
    s.click(Control::AlignLeft);
    QVERIFY(pressed(s, Control::AlignLeft));
    for (int i = 0; i < 8; ++i) s.key(Qt::Key_Up);  // the end of line 1
    s.key(Qt::Key_Backspace);
    s.type("X");
    QCOMPARE(alignment(s.editor().buffer()), QStringLiteral("0000000010"));
    const QImage edited = surfaceAtStart(s);

    s.click(Control::NextMessage);
    s.click(Control::PreviousMessage);
    QCOMPARE(alignment(*s.stored(0)), QStringLiteral("0000000010"));
    QCOMPARE(surfaceAtStart(s), edited);
    // Across a restart too; the buttons show the caret's own line, at its end as at its start.
    QVERIFY(s.restart());
    QCOMPARE(surfaceAtStart(s), edited);
    QVERIFY(pressed(s, Control::AlignCentre));
    for (int i = 0; i < 9; ++i) s.key(Qt::Key_Down);
    QVERIFY(pressed(s, Control::AlignLeft));
    s.key(Qt::Key_Home);
    QVERIFY(pressed(s, Control::AlignLeft));
    s.key(Qt::Key_Left);
    QVERIFY(pressed(s, Control::AlignCentre));

    // Cut the aligned line and paste it at the top: it keeps its alignment there, and a restart
    // shows the same.
    s.key(Qt::Key_Right);
    s.key(Qt::Key_Down, Qt::ShiftModifier);
    s.key(Qt::Key_Right, Qt::ShiftModifier);
    s.key(Qt::Key_X, Qt::ControlModifier);
    surfaceAtStart(s);
    s.key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(alignment(s.editor().buffer()), QStringLiteral("1000000000"));
    const QImage pasted = surfaceAtStart(s);
    QVERIFY(s.restart());
    QCOMPARE(alignment(*s.stored(0)), QStringLiteral("1000000000"));
    QCOMPARE(surfaceAtStart(s), pasted);
}

// Esc stores nothing and shows no box. The other control keys without a command type nothing
// either, and the keyboard stays with the text.
void EditingScenarios::escAndTheOtherControlKeys() {
    Scenario s;
    QVERIFY(s.start());
    s.type("AB");
    s.key(Qt::Key_Home);
    s.key(Qt::Key_Escape);
    QCOMPARE(text(s), QStringLiteral("AB"));
    // Ctrl+A is Select All (surface_scenarios.cpp).
    for (Qt::Key letter : {Qt::Key_L, Qt::Key_Q, Qt::Key_BracketLeft, Qt::Key_Backslash})
        s.key(letter, Qt::ControlModifier);
    s.key(Qt::Key_Tab);
    s.type("C");
    QCOMPARE(text(s), QStringLiteral("CAB"));
    QVERIFY2(s.ui.boxes.empty(), "a box was shown");

    QVERIFY(s.restart());
    QCOMPARE(Scenario::textOf(*s.stored(0)), QStringLiteral("CAB"));
    QCOMPARE(s.exported(0)["message"]["runs"][0]["text"].get<std::string>(), std::string("CAB"));
}

// Steps back and forward through the history, an edit that drops the steps ahead, and a new
// history for another message and for the header.
void EditingScenarios::undoAndRedoAcrossTheHistory() {
    Scenario s;
    QVERIFY(s.start());
    s.type("ONE TWO");
    for (int i = 0; i < 4; ++i) s.key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(text(s), QStringLiteral("ONE"));
    s.key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(text(s), QStringLiteral("ONE "));
    s.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(text(s), QStringLiteral("ONE T"));
    const QImage fiveLetters = s.canvas();

    // A colour chosen for the whole text is one step.
    s.key(Qt::Key_Home);
    s.key(Qt::Key_End, Qt::ShiftModifier);
    s.click(Control::OpenColourPalette);
    s.click(static_cast<Control>(static_cast<int>(Control::Colour0) + 2));
    QCOMPARE(s.editor().buffer().text.colours[0], std::uint8_t{2});
    s.key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(s.editor().buffer().text.colours[0], std::uint8_t{0});
    s.key(Qt::Key_End);
    QCOMPARE(s.canvas(), fiveLetters);

    s.type("X");
    s.key(Qt::Key_Y, Qt::ControlModifier);  // nothing ahead any more
    QCOMPARE(text(s), QStringLiteral("ONE TX"));

    s.click(Control::NextMessage);
    s.click(Control::PreviousMessage);
    s.key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(text(s), QStringLiteral("ONE TX"));

    s.click(Control::Header);
    s.type("HI");
    s.key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(text(s), QStringLiteral("H"));
    s.click(Control::Header);
    s.key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(text(s), QStringLiteral("ONE TX"));

    QVERIFY(s.restart());
    QCOMPARE(Scenario::textOf(*s.stored(0)), QStringLiteral("ONE TX"));
    QCOMPARE(Scenario::textOf(*s.stored(0, FileKind::Header)), QStringLiteral("H"));
}

// The pop-up palettes leave the keyboard with the text, and Esc closes the open one.
void EditingScenarios::escClosesTheOpenPopupPalette() {
    Scenario s;
    QVERIFY(s.start());
    s.type("AB");
    for (auto [opener, inside] : {std::pair{Control::OpenColourPalette, Control::Colour0},
                                  std::pair{Control::OpenAnimationPalette, Control::InsertTime}}) {
        s.click(opener);
        QVERIFY(shown(s, inside));
        s.key(Qt::Key_Escape);
        QVERIFY(!shown(s, inside));
    }
    s.type("C");
    QCOMPARE(text(s), QStringLiteral("ABC"));
}

QTEST_MAIN(EditingScenarios)
#include "editing_scenarios.moc"
