// signcast: the LED sign editor, started in a workspace folder (Editor.ini, the display profile,
// the font files and the messages), or in the folder given; where there is none, the start window
// opens one or makes one.

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <cstring>

#include "shell/application.h"
#include "shell/start_dialog.h"

namespace {

constexpr int kUsageStatus = 2;

constexpr const char* kUsage =
    "Usage: signcast [DIR]\n"
    "The LED sign editor: write the messages of an LED sign, see them as the sign will show them,\n"
    "and send them to it over the network, a serial port or USB.\n"
    "\n"
    "Opens the workspace in DIR, or in the current folder. Where there is none, a start window\n"
    "opens one of the last workspaces or any folder, or makes a new one for a sign model.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "Qt's own options (such as -platform offscreen) are taken as well.\n"
    "\n"
    "Exit status: 0 when the editor closes normally or the start window is left; 1 when the\n"
    "workspace cannot be opened; 2 when the command line is wrong.\n";

int wrongArgument(const char* argument) {
    std::fprintf(stderr,
                 "signcast: wrong argument: %s\nTry 'signcast --help' for more information.\n",
                 argument);
    return kUsageStatus;
}

}  // namespace

int main(int argc, char** argv) {
    // Answered before Qt starts, so that they work without a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("signcast %s\n", SIGNCAST_VERSION);
            return 0;
        }
        if (std::strncmp(argv[i], "--", 2) == 0) return wrongArgument(argv[i]);
    }

    // The desktop's scale factor, rounded to a whole one: each pixel of the sign's picture then
    // covers whole screen pixels, and the dots stay alike at every zoom.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Signcast");
    QApplication::setApplicationName("signcast");
    QApplication::setApplicationVersion(SIGNCAST_VERSION);
    // Qt has taken its own options out of argv by now: what is left is ours.
    QString folder = QDir::currentPath();
    if (argc > 2) return wrongArgument(argv[2]);
    if (argc == 2 && argv[1][0] == '-') return wrongArgument(argv[1]);
    if (argc == 2) folder = QString::fromLocal8Bit(argv[1]);

    signcast::QtUi ui;
    const signcast::ResourceFolder resources = signcast::ResourceFolder::shipped();
    if (!signcast::holdsWorkspace(folder)) {
        signcast::MachineSerialPort serial;
        signcast::StartDialog start(resources, ui, folder, serial.devices());
        if (start.exec() != QDialog::Accepted) return 0;
        folder = start.workspace();
    }
    signcast::rememberWorkspace(folder);
    signcast::Application application(ui, resources);
    if (application.start(folder.toStdString()) == signcast::StartStatus::Ended) return 1;
    return QApplication::exec();
}
