// The yardstick of the start-up benchmark: a Qt program that opens one window and does nothing
// else, linked with Qt Widgets alone.

#include <QApplication>
#include <QWidget>

#include "first_paint.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    FirstPaint probe;
    window.installEventFilter(&probe);
    window.resize(900, 600);
    window.show();
    return QApplication::exec();
}
