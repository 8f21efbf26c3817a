// signcast: the LED sign editor, started in a workspace folder (Editor.ini, the display profile,
// the font files and the messages).

#include <QApplication>

#include "shell/application.h"
#include "shell/startup_heap.h"

int main(int argc, char** argv) {
    signcast::StartupHeap heap;
    QApplication app(argc, argv);
    signcast::QtUi ui;
    signcast::Application application(ui, signcast::ResourceFolder::shipped());
    if (application.start(".") == signcast::StartStatus::Ended) return 1;
    heap.finish();  // the first frame is painted
    return QApplication::exec();
}
