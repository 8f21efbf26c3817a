// Pictures of the editor on every shipped display profile, each with one pop-up palette open:
//   xvfb-run -a shell_screenshots OUTPUT_FOLDER
// Not a test: it shows how the program looks, for people to judge.

#include <QApplication>
#include <QPainter>

#include "shell_fixture.h"

using namespace signcast;
using namespace signcast::testing;

namespace {

struct Shot {
    const char* display;
    std::vector<std::string> messages;
    int openButton;  // the pop-up shown, by the button that opens it
};

// The main window with the pop-ups above it, as the screen shows them.
QImage compose(MainWindow& window, const std::vector<QWidget*>& popups) {
    QRect area = window.frameGeometry();
    for (QWidget* popup : popups)
        if (popup->isVisible()) area |= popup->frameGeometry();
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(QColor(0x30, 0x40, 0x50));
    QPainter painter(&image);
    painter.drawPixmap(window.geometry().topLeft() - area.topLeft(), window.grab());
    for (QWidget* popup : popups)
        if (popup->isVisible())
            painter.drawPixmap(popup->geometry().topLeft() - area.topLeft(), popup->grab());
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: shell_screenshots OUTPUT_FOLDER\n");
        return 2;
    }
    const std::vector<Shot> shots{
        {"SHOP80", {"SALE TODAY", "OPEN 9-6"}, static_cast<int>(Control::OpenColourPalette)},
        {"CAFE120",
         {"SOUP OF THE DAY\rTOMATO $4", "COFFEE $2"},
         static_cast<int>(Control::OpenFontPalette)},
        {"HALL160",
         {"WELCOME TO THE\rCITY HALL\rFLOOR 2", "LIBRARY"},
         static_cast<int>(Control::OpenAnimationPalette)},
        {"BOARD8", {"ARRIVALS", "GATE 4"}, static_cast<int>(Control::OpenAnimationPalette)},
        {"COLOR96", {"FULL COLOUR", "HELLO"}, static_cast<int>(Control::OpenColourPalette)},
    };
    for (const Shot& shot : shots) {
        ShellWorkspace workspace(shot.display);
        writeMessages(workspace, shot.messages);
        RunningEditor editor(workspace);
        if (!editor.started) return 1;
        MainWindow& window = editor.window();
        window.move(40, 40);
        QTest::keyClick(&window, Qt::Key_End);
        QTest::keyClicks(&window, " !");
        editor.click(shot.openButton);
        QApplication::processEvents();
        std::vector<QWidget*> popups;
        for (Popup p : {Popup::Colour, Popup::FontOneRow, Popup::FontTwoRows, Popup::Animation})
            popups.push_back(window.palettes().popup(p));
        QString file = QString("%1/%2.png").arg(argv[1], shot.display);
        if (!compose(window, popups).save(file)) return 1;
        std::printf("%s\n", qPrintable(file));
    }
    return 0;
}
