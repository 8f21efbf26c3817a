// The editor on small and large screens, run under openbox on a screen of the size the test is
// given (under_openbox.sh --screen): the window never runs off a small screen, and on a large one
// the zoom grows the sign to fill a maximised window, its dots drawn alike.

#include "scenario.h"

using namespace signcast;
using namespace signcast::scenario;

class ScreenScenarios : public QObject {
    Q_OBJECT
private slots:
    void theWindowStaysOnTheScreen();
    void aLargeZoomFillsAMaximisedWindow();
};

// Saved taller than a small screen, the window comes up no larger than the screen: its status
// line shows, and the edit surface keeps room to scroll in.
void ScreenScenarios::theWindowStaysOnTheScreen() {
    Scenario s("CAFE120");
    s.set("WindowX", "40");
    s.set("WindowY", "16");
    s.set("WindowDX", "900");
    s.set("WindowDY", "700");
    QVERIFY(s.start());
    const QRect screen = s.window().screen()->availableGeometry();
    QTRY_VERIFY(screen.contains(s.window().frameGeometry()));
    const QPoint statusLine = s.window().mapToGlobal(QPoint(0, s.window().height() - 1));
    QVERIFY(screen.contains(statusLine));
    QVERIFY(s.window().editSurface()->height() >= 100);
}

// On a screen of 2560 pixels or more, 400 % makes CAFE120's sign most of a maximised window
// wide, and every dot is a square of the same size.
void ScreenScenarios::aLargeZoomFillsAMaximisedWindow() {
    Scenario s("CAFE120");
    s.writeMessages({"SOUP OF THE DAY"});
    QVERIFY(s.start());
    if (s.window().screen()->availableGeometry().width() < 2560)
        QSKIP("the screen is not a large one");
    s.window().showMaximized();
    QTRY_VERIFY(s.window().width() >= 2500);
    // The zoom list opened with a click, and 400 % chosen with the keys, four down from 100 %.
    s.click(Control::ZoomList);
    for (int step = 0; step < 4; ++step) s.key(Qt::Key_Down);
    s.key(Qt::Key_Return);
    QCOMPARE(s.editor().palette().zoomIndex, 6);
    s.key(Qt::Key_End);  // the caret after the text, off the dots
    const QImage surface = s.canvas();

    // The sign box: the black run across the middle of the first line.
    const int y = surface.height() / 8;
    int boxWidth = 0;
    for (int x = 0; x < surface.width(); ++x) boxWidth += surface.pixelColor(x, y) == Qt::black;
    QVERIFY2(boxWidth >= s.window().width() * 7 / 10,
             qPrintable(QStringLiteral("the sign is %1 of %2 pixels wide")
                            .arg(boxWidth)
                            .arg(s.window().width())));

    // Every lit dot is 16 x 16 pixels at 400 %.
    const Zoom zoom = zoomFor(s.editor().palette().zoomIndex);
    QCOMPARE(zoom.dotSize, 16);
    int dots = 0;
    for (int top = 0; top < surface.height(); ++top)
        for (int left = 0; left < surface.width(); ++left) {
            const QColor c = surface.pixelColor(left, top);
            if (c != QColor(0xFF, 0, 0)) continue;
            // The top left corner of a dot: nothing lit just above or left of it.
            if (surface.pixelColor(left - 1, top) == c || surface.pixelColor(left, top - 1) == c)
                continue;
            ++dots;
            int w = 0, h = 0;
            while (surface.pixelColor(left + w, top) == c) ++w;
            while (surface.pixelColor(left, top + h) == c) ++h;
            QCOMPARE(QSize(w, h), QSize(zoom.dotSize, zoom.dotSize));
        }
    QVERIFY(dots > 50);
}

QTEST_MAIN(ScreenScenarios)
#include "screen_scenarios.moc"
