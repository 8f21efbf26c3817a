// The edit surface and its palettes as a sign owner meets them: Ctrl+A takes the whole text, the
// pop-up palettes show whole buttons only, and objects and pages are marked while editing.

#include <QToolButton>

#include "render/edit_surface.h"
#include "render/raster_canvas.h"
#include "scenario.h"

using namespace signcast;
using namespace signcast::scenario;

namespace {

void intoText(Scenario& s) {
    QWidget* surface = s.window().editSurface();
    Scenario::clickAt(surface->mapToGlobal(surface->rect().center()));
    // The click gives the main window the keyboard; the window manager may take a moment.
    QVERIFY(QTest::qWaitFor([] { return Scenario::keyboard() != nullptr; }));
}

// Where `label` shows in `image` as the page marks draw it; (-1, -1) when it does not.
QPoint findLabel(const QImage& image, const std::string& label) {
    BitmapLibrary none;
    RasterCanvas drawn(static_cast<int>(label.size()) * 8, 10, none);
    drawn.fillRect({0, 0, drawn.image().width, 10}, 0);
    drawn.drawText(0, 0, label, 0xFFFFFF);
    std::vector<QPoint> lit;
    for (int y = 0; y < drawn.image().height; ++y)
        for (int x = 0; x < drawn.image().width; ++x)
            if (drawn.image().pixels[static_cast<std::size_t>(y * drawn.image().width + x)] &
                0xFFFFFF)
                lit.emplace_back(x, y);
    const QColor mark{QRgb(kPageMarkColour)};
    for (int y = 0; y + 10 <= image.height(); ++y)
        for (int x = 0; x + drawn.image().width <= image.width(); ++x) {
            bool all = true;
            for (const QPoint& p : lit)
                if (image.pixelColor(x + p.x(), y + p.y()) != mark) {
                    all = false;
                    break;
                }
            if (all) return {x, y};
        }
    return {-1, -1};
}

int pixelsOf(const QImage& image, Colour colour) {
    const QColor wanted{QRgb(colour)};
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == wanted;
    return n;
}

}  // namespace

class SurfaceScenarios : public QObject {
    Q_OBJECT
private slots:
    void ctrlASelectsTheWholeText();
    void popUpPalettesShowWholeButtonsOnly_data();
    void popUpPalettesShowWholeButtonsOnly();
    void objectsAndPagesAreMarked_data();
    void objectsAndPagesAreMarked();
};

// Ctrl+A, then a letter: the letter is all that is left, in the editor and in the file.
void SurfaceScenarios::ctrlASelectsTheWholeText() {
    Scenario s("CAFE120");
    s.writeMessages({"SOUP\rTEA"});
    QVERIFY(s.start());
    intoText(s);
    s.key(Qt::Key_A, Qt::ControlModifier);
    const MessageBuffer& buffer = s.editor().buffer();
    QCOMPARE(std::min(buffer.selAnchor, buffer.selEnd), 0);
    QCOMPARE(std::max(buffer.selAnchor, buffer.selEnd), buffer.length);
    s.type("X");
    QCOMPARE(Scenario::textOf(s.editor().buffer()), QStringLiteral("X"));
    s.close();
    QCOMPARE(Scenario::textOf(*s.stored(0)), QStringLiteral("X"));
}

void SurfaceScenarios::popUpPalettesShowWholeButtonsOnly_data() {
    QTest::addColumn<QString>("display");
    QTest::addColumn<int>("opener");
    for (const char* display : {"CAFE120", "BOARD8", "COLOR96"})
        for (Control opener :
             {Control::OpenColourPalette, Control::OpenFontPalette, Control::OpenAnimationPalette})
            QTest::addRow("%s, %d", display, static_cast<int>(opener))
                << display << static_cast<int>(opener);
}

// Every button a pop-up palette shows lies wholly inside it: none is cut at an edge.
void SurfaceScenarios::popUpPalettesShowWholeButtonsOnly() {
    QFETCH(QString, display);
    QFETCH(int, opener);
    Scenario s(display.toStdString());
    QVERIFY(s.start());
    if (!s.window().control(opener)->isEnabled()) QSKIP("the profile offers no such palette");
    s.click(opener);
    QWidget* palette = nullptr;
    QTRY_VERIFY([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<PaletteWindow*>(w) && w->isVisible() && w != s.window().window())
                palette = w;
        return palette != nullptr;
    }());
    for (QToolButton* button : palette->findChildren<QToolButton*>()) {
        if (!button->isVisible()) continue;
        QVERIFY2(palette->rect().contains(button->geometry()),
                 qPrintable(QStringLiteral("%1 %2 is cut by its palette %3")
                                .arg(button->objectName())
                                .arg(QString::number(button->geometry().bottom()))
                                .arg(palette->height())));
    }
}

void SurfaceScenarios::objectsAndPagesAreMarked_data() {
    QTest::addColumn<QString>("display");
    QTest::newRow("CAFE120") << "CAFE120";
    QTest::newRow("BOARD8") << "BOARD8";
}

// A time object is underlined in a colour no sign shows; every page shows its mode and speed
// beside its first line.
void SurfaceScenarios::objectsAndPagesAreMarked() {
    QFETCH(QString, display);
    Scenario s(display.toStdString());
    QVERIFY(s.start());
    intoText(s);
    const QImage empty = s.canvas();
    QCOMPARE(pixelsOf(empty, kObjectMarkColour), 0);

    s.type("OPEN ");
    s.click(Control::OpenAnimationPalette);
    // The window manager shows the palette in its own time.
    QWidget* time = s.window().control(static_cast<int>(Control::InsertTime));
    QTRY_VERIFY(time->isVisible() &&
                QGuiApplication::topLevelAt(time->mapToGlobal(time->rect().center())));
    s.click(Control::InsertTime);
    s.choose(Control::ModeList, "Wipe in");
    const Settings& settings = s.editor().settings();
    std::string speed;
    for (char c : settings.speedTexts[static_cast<std::size_t>(s.editor().buffer().current.speed)])
        speed += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const QImage firstPage = s.canvas();
    QVERIFY(pixelsOf(firstPage, kObjectMarkColour) > 0);
    const QPoint first = findLabel(firstPage, "WIPE IN");
    QVERIFY2(first.x() >= 0, "the first page's mode is not shown");
    QCOMPARE(findLabel(firstPage, speed).x(), first.x());

    // The second page starts a page's lines further down.
    for (int line = 0; line < settings.pageSize(); ++line) s.key(Qt::Key_Return);
    s.type("SALE");
    s.choose(Control::ModeList, "Roll up");
    const QPoint second = findLabel(s.canvas(), "ROLL UP");
    QVERIFY2(second.x() >= 0, "the second page's mode is not shown");
    QCOMPARE(second.x(), first.x());
}

QTEST_MAIN(SurfaceScenarios)
#include "surface_scenarios.moc"
