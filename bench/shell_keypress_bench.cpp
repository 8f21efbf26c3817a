// A key press in the real main window until the edit surface has repainted, at the end of a
// message of 1,499 characters: a letter typed, then Backspace, over and over. Prints the median
// and the 95th percentile.
//   QT_QPA_PLATFORM=offscreen shell_keypress_bench [PRESSES]

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "shell/application.h"
#include "shell_fixture.h"

using namespace signcast;
using namespace signcast::testing;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int presses = argc >= 2 ? std::max(20, std::atoi(argv[1])) : 400;
    ShellWorkspace workspace;
    FakeUi ui;
    Application application(ui, ResourceFolder(SIGNCAST_RESOURCE_DIR));
    if (application.start(workspace.dir.path()) != StartStatus::Running) return 1;
    MainWindow& window = application.window();
    Editor& editor = application.editor();

    // Words of varied length with a hard break now and then, as a long message has them.
    const char* words[] = {"OPEN ", "DAILY ", "FRESH ", "BREAD ", "AND ", "COFFEE "};
    for (int i = 0; editor.buffer().length < kMaxTypedLength - 1; ++i) {
        for (const char* c = words[i % 6]; *c && editor.buffer().length < kMaxTypedLength - 1; ++c)
            editor.typeKey(static_cast<unsigned char>(*c));
        if (i % 9 == 8 && editor.buffer().length < kMaxTypedLength - 1) editor.typeKey(13);
    }
    QApplication::processEvents();

    std::vector<double> ms;
    QElapsedTimer timer;
    for (int i = 0; i < presses; ++i) {
        bool letter = i % 2 == 0;
        QKeyEvent press(QEvent::KeyPress, letter ? Qt::Key_X : Qt::Key_Backspace, Qt::NoModifier,
                        letter ? QStringLiteral("X") : QStringLiteral("\b"));
        timer.start();
        QApplication::sendEvent(&window, &press);
        window.editSurface()->repaint();
        ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    if (editor.buffer().length != kMaxTypedLength - 1) {
        std::fprintf(stderr, "the text is %d characters long, not %d\n", editor.buffer().length,
                     kMaxTypedLength - 1);
        return 1;
    }
    std::sort(ms.begin(), ms.end());
    std::printf(
        "presses %d at %d-%d characters  median %.2f ms  95th percentile %.2f ms (target < 16)\n",
        presses, kMaxTypedLength - 1, kMaxTypedLength, ms[ms.size() / 2], ms[ms.size() * 95 / 100]);
    return 0;
}
