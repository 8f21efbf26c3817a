// What a person typed is on screen, in the message file and again on screen after a restart.

#include "scenario.h"

using namespace signcast;
using namespace signcast::scenario;

class RestartScenarios : public QObject {
    Q_OBJECT
private slots:
    void typedTextSurvivesARestart();
};

void RestartScenarios::typedTextSurvivesARestart() {
    Scenario s;
    QVERIFY(s.start());
    const QImage empty = s.canvas();
    s.type("OPEN 7 DAYS");
    const QImage typed = s.canvas();
    QVERIFY(typed != empty);
    QVERIFY(s.restart());
    QCOMPARE(Scenario::textOf(*s.stored(0)), QStringLiteral("OPEN 7 DAYS"));
    QCOMPARE(Scenario::textOf(s.editor().buffer()), QStringLiteral("OPEN 7 DAYS"));
    QCOMPARE(s.exported(0)["message"]["runs"][0]["text"].get<std::string>(),
             std::string("OPEN 7 DAYS"));
    // The caret starts at the beginning after a restart; the text is drawn the same.
    s.key(Qt::Key_End);
    QCOMPARE(s.canvas(), typed);
}

QTEST_MAIN(RestartScenarios)
#include "restart_scenarios.moc"
