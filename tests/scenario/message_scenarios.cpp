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
    const int height =
        static_cast<int>(caretHeightUnits(s.editor().buffer().current.fontSlot) * scale);
    return surface.systemCaretY >= 0 && surface.systemCaretY + height <= surface.height;
}

}  // namespace

class MessageScenarios : public QObject {
    Q_OBJECT
private slots:
    void caretStaysInViewAfterEveryEdit_data();
    void caretStaysInViewAfterEveryEdit();
    void twoPageMessageReachesTheSignAndSurvivesARestart();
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

// A menu with a header, colours, fonts, aspects, flash, a second page with its own mode and
// speed, a time, a date and an animation: composed with the bars and palettes, previewed, sent
// to signsim, then read back after a restart.
void MessageScenarios::twoPageMessageReachesTheSignAndSurvivesARestart() {
    Scenario s("CAFE120", Sign::Loopback);
    QVERIFY(s.sim->tcpPort != 0);
    QVERIFY(s.start());
    QVERIFY(s.editor().transport().signFound);

    s.click(Control::Header);
    s.type("MENU");
    s.click(Control::Header);

    s.type("Soup ");
    s.click(Control::OpenColourPalette);
    s.click(1028);  // green
    s.type("3.50");
    s.key(Qt::Key_Return);
    s.click(Control::OpenFontPalette);
    s.click(1039);  // standard font, wide
    s.type("Tea");
    s.click(Control::Flash);
    s.type(" 2");
    s.click(Control::Flash);
    s.key(Qt::Key_Return);

    s.choose(Control::ModeList, "Roll up");
    s.choose(Control::SpeedList, "3 s");
    s.click(Control::OpenAnimationPalette);
    s.click(Control::InsertTime);
    s.type(" ");
    s.click(Control::OpenAnimationPalette);
    s.click(Control::InsertDate);
    s.click(Control::OpenAnimationPalette);
    s.click(Control::Animation0);
    QVERIFY(s.ui.boxes.empty());

    // Preview sends this message alone and asks about the others.
    s.ui.answers = {BoxAnswer::No};
    s.click(Control::Preview);
    QCOMPARE(s.ui.boxes.size(), std::size_t{1});
    nlohmann::json previewed = s.signState(3);
    QVERIFY(!previewed.is_null());
    QCOMPARE(previewed["rejected"].get<int>(), 0);
    QCOMPARE(QString::fromStdString(previewed["runSequence"].get<std::string>()),
             QStringLiteral("?"));

    s.click(Control::SendAll);
    QCOMPARE(s.ui.boxes.size(), std::size_t{2});
    nlohmann::json sent = s.signState(4);
    QVERIFY(!sent.is_null());
    QCOMPARE(sent["rejected"].get<int>(), 0);
    QCOMPARE(QString::fromStdString(sent["runSequence"].get<std::string>()), QStringLiteral("A"));
    const QString onSign = QString::fromStdString(testing::textOf(sent["textFiles"]["A"]));
    for (const char* part : {"MENU", "Soup 3.50", "Tea 2"})
        QVERIFY2(onSign.contains(QLatin1String(part)), qPrintable(onSign));
    QCOMPARE(previewed["textFiles"]["?"]["frames"], sent["textFiles"]["A"]["frames"]);

    // What the files hold: every attribute that was chosen.
    const nlohmann::json stored = s.exported(0);
    QVERIFY(!stored.is_null());
    QCOMPARE(stored["header"]["runs"][0]["text"].get<std::string>(), std::string("MENU"));
    bool green = false, wide = false, flashing = false, time = false, date = false,
         animation = false;
    for (const nlohmann::json& run : stored["message"]["runs"]) {
        const std::string text = run["text"].get<std::string>();
        green |= text.rfind("3.50", 0) == 0 && run["colour"] == 2;
        wide |= text.rfind("Te", 0) == 0 && run["aspect"] == 1;
        // With nothing selected, flash goes on the character before the caret and what follows.
        flashing |= text == "a " && run["flash"] == true;
        time |= run.value("object", "") == "time";
        date |= run.value("object", "") == "date";
        animation |= run.value("object", "") == "animation";
    }
    QVERIFY2(green && wide && flashing && time && date && animation, stored.dump().c_str());
    const nlohmann::json& lines = stored["message"]["lines"];
    QVERIFY(lines.size() >= 3);
    QCOMPARE(lines[2]["mode"].get<int>(), 6);
    QCOMPARE(lines[2]["speed"].get<int>(), 3);
    QCOMPARE(lines[0]["mode"].get<int>(), 0);

    // After Send All the editor shows the message from its top, as a restart does.
    const QImage painted = imageView(s.editor().surfaceImage()).copy();
    QVERIFY(s.restart());
    QCOMPARE(imageView(s.editor().surfaceImage()).copy(), painted);
    QCOMPARE(s.exported(0), stored);
    // The sign keeps what it was sent; the restart only searched for it and set its time format.
    nlohmann::json after = s.signState(6);
    QVERIFY(!after.is_null());
    QCOMPARE(after["textFiles"], sent["textFiles"]);
}

QTEST_MAIN(MessageScenarios)
#include "message_scenarios.moc"
