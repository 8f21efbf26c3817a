// Composing messages as a person does: what the edits show at once, and a two-page message with
// every kind of attribute sent to signsim, then compared after a restart.

#include "scenario.h"

using namespace signcast;
using namespace signcast::scenario;

namespace {

// Whether the caret shows inside the edit surface's visible area.
bool caretInView(Scenario& s) {
    Scenario::settle();
    s.canvas();  // painted as the screen shows it
    const EditSurface& surface = s.editor().surface();
    const double scale = zoomFor(s.editor().palette().zoomIndex).scale;
    const int height = static_cast<int>(caretHeightUnits(s.editor().buffer().current.fontSlot) * scale);
    return surface.systemCaretY >= 0 && surface.systemCaretY + height <= surface.height;
}

}  // namespace

class MessageScenarios : public QObject {
    Q_OBJECT
private slots:
    void caretStaysInViewAfterEveryEdit_data();
    void caretStaysInViewAfterEveryEdit();
};

void MessageScenarios::caretStaysInViewAfterEveryEdit_data() {
    QTest::addColumn<int>("opener");
    QTest::addColumn<int>("button");
    QTest::newRow("animation") << int(Control::OpenAnimationPalette) << int(Control::Animation0);
    QTest::newRow("time") << int(Control::OpenAnimationPalette) << int(Control::InsertTime);
    QTest::newRow("date") << int(Control::OpenAnimationPalette) << int(Control::InsertDate);
    QTest::newRow("paste") << 0 << int(Control::Paste);
}

void MessageScenarios::caretStaysInViewAfterEveryEdit() {
    QFETCH(int, opener);
    QFETCH(int, button);
    Scenario s;
    QVERIFY(s.start());
    // Lines down to the last one the view shows, the caret on it.
    s.type("A");
    s.key(Qt::Key_Home, Qt::ShiftModifier);
    s.click(Control::Copy);
    s.key(Qt::Key_End);
    const EditSurface& surface = s.editor().surface();
    const int firstY = surface.systemCaretY;
    s.key(Qt::Key_Return);
    s.type("L");
    int pitch = surface.systemCaretY - firstY;
    QVERIFY(pitch > 0);
    // The view scrolls once a line band (about two lines) no longer fits below the caret.
    while (surface.systemCaretY + 3 * pitch <= surface.height) {
        const int y = surface.systemCaretY;
        s.key(Qt::Key_Return);
        s.type("L");
        pitch = std::max(pitch, surface.systemCaretY - y);
    }
    QCOMPARE(surface.scrollPosition, 0);
    QVERIFY(caretInView(s));
    if (opener != 0) s.click(opener);
    s.click(button);
    QVERIFY(caretInView(s));
}

QTEST_MAIN(MessageScenarios)
#include "message_scenarios.moc"
