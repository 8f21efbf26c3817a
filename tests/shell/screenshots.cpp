// Pictures of the editor on every shipped display profile, each with one pop-up palette open, and
// of the Runs dialog with a week's programme:
//   xvfb-run -a shell_screenshots OUTPUT_FOLDER
// Not a test: it shows how the program looks, for people to judge.

#include <QApplication>
#include <QPainter>

#include "schedule/schedule.h"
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

// The Runs dialog of a café's lunch menu, beside the week of its four messages.
bool runsDialogShot(const QString& folder) {
    ShellWorkspace workspace("CAFE120");
    writeMessages(workspace, {"OPEN", "LUNCH MENU", "CLOSED", "MERRY CHRISTMAS"});
    Schedule programme;
    for (auto [message, text] : {std::pair{1, "mon-fri 11:00-14:00"},
                                 {1, "sat 12:00-15:00"},
                                 {2, "sun"},
                                 {3, "every 12-01..12-26"}}) {
        std::string stoppedAt;
        std::vector<RunRule> rules = programme.rules(message);
        rules.push_back(*parseRule(text, stoppedAt));
        programme.setRules(message, rules);
    }
    if (writeSchedule(workspace.dir.path(), programme)) return false;
    RunningEditor editor(workspace);
    if (!editor.started) return false;
    editor.click(static_cast<int>(Control::NextMessage));
    QTest::keyClick(&editor.window(), Qt::Key_F6);
    RunsDialog* dialog = editor.window().runsDialog();
    if (!dialog) return false;
    dialog->move(40, 40);
    QApplication::processEvents();
    const QString file = folder + "/runs-dialog.png";
    if (!dialog->grab().save(file)) return false;
    std::printf("%s\n", qPrintable(file));
    return true;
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
    return runsDialogShot(argv[1]) ? 0 : 1;
}
