// The main window under a real window manager: the rectangle written at close gives the same
// window at the next start, frame included, and a title bar saved off every screen comes back.

#include "scenario.h"

using namespace signcast;
using namespace signcast::scenario;

namespace {

QRect savedRectangle(const Scenario& s) {
    return {s.setting("WindowX"), s.setting("WindowY"), s.setting("WindowDX"),
            s.setting("WindowDY")};
}

}  // namespace

class WindowManagerScenarios : public QObject {
    Q_OBJECT
private slots:
    void rectangleSurvivesRestarts();
    void titleBarOffTheScreenComesBack();
};

void WindowManagerScenarios::rectangleSurvivesRestarts() {
    Scenario s;
    const QRect saved(10, 10, 900, 600);
    s.set("WindowX", "10");
    s.set("WindowY", "10");
    s.set("WindowDX", "900");
    s.set("WindowDY", "600");
    QVERIFY(s.start());
    // A window manager frames the window: the client area is smaller than what was saved.
    QTRY_VERIFY(s.window().frameGeometry() != s.window().geometry());
    QTRY_COMPARE(s.window().frameGeometry(), saved);
    for (int restart = 1; restart <= 2; ++restart) {
        QVERIFY(s.restart());
        QCOMPARE(savedRectangle(s), saved);
        QTRY_COMPARE(s.window().frameGeometry(), saved);
    }
    s.close();
    QCOMPARE(savedRectangle(s), saved);
}

void WindowManagerScenarios::titleBarOffTheScreenComesBack() {
    Scenario s;
    s.set("WindowX", "-3000");
    s.set("WindowY", "-400");
    s.set("WindowDX", "900");
    s.set("WindowDY", "600");
    QVERIFY(s.start());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QTRY_COMPARE(s.window().frameGeometry().topLeft(), screen.topLeft());
    QCOMPARE(s.window().frameGeometry().size(), QSize(900, 600));
    s.close();
    QCOMPARE(savedRectangle(s), QRect(screen.topLeft(), QSize(900, 600)));
}

QTEST_MAIN(WindowManagerScenarios)
#include "window_manager_scenarios.moc"
