// Typing after each button and list of both bars: the words land where the caret is, in the
// message shown, and never press the button again.

#include "scenario.h"

using namespace signcast;
using namespace signcast::scenario;

Q_DECLARE_METATYPE(signcast::Control)

class FocusScenarios : public QObject {
    Q_OBJECT
private slots:
    void typingAfterAButton_data();
    void typingAfterAButton();
    void typingAfterAList_data();
    void typingAfterAList();
    void barControlsNeverHoldTheKeyboard();
};

void FocusScenarios::typingAfterAButton_data() {
    QTest::addColumn<Control>("button");
    for (Control c : {Control::NewMessage, Control::FirstMessage, Control::PreviousMessage, Control::NextMessage,
                      Control::LastMessage, Control::Preview, Control::SendAll, Control::MessageOnOff, Control::Cut,
                      Control::Copy, Control::Paste, Control::OpenFontPalette, Control::OpenColourPalette,
                      Control::Flash, Control::AlignLeft, Control::AlignCentre, Control::Header,
                      Control::OpenAnimationPalette})
        QTest::newRow(qPrintable(QString::number(static_cast<int>(c)))) << c;
}

void FocusScenarios::typingAfterAButton() {
    QFETCH(Control, button);
    Scenario s;
    s.writeMessages({"ONE", "TWO", "THREE"});
    QVERIFY(s.start());
    s.click(Control::NextMessage);
    s.key(Qt::Key_End);
    s.click(button);

    const MessageBuffer& b = s.editor().buffer();
    const int message = b.currentMessage;
    const bool header = b.headerMode;
    QString expected = Scenario::textOf(b);
    expected.insert(b.caret, QStringLiteral(" Second message here"));
    s.type(" Second message here");
    QCOMPARE(b.currentMessage, message);
    QCOMPARE(b.headerMode, header);
    QCOMPARE(Scenario::textOf(b), expected);
    QCOMPARE(Scenario::keyboard(), &s.window());
}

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
    for (PaletteWindow* bar : {s.window().palettes().messageBar(), s.window().palettes().toolBar()})
        for (const TemplateControl& c : bar->dialogTemplate().controls)
            QCOMPARE(bar->control(c.number)->focusPolicy(), Qt::NoFocus);
}

QTEST_MAIN(FocusScenarios)
#include "focus_scenarios.moc"
