// The yardstick of the start-up benchmark: a Qt program that opens one window and does nothing
// else, linked with Qt Widgets alone. With --text the window draws one line of text, which is what
// starting the font machinery costs.

#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <memory>
#include <string_view>

#include "first_paint.h"

namespace {

class TextWindow final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawText(8, 20, QStringLiteral("Press F1 for Help"));
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool text = argc >= 2 && std::string_view(argv[1]) == "--text";
    std::unique_ptr<QWidget> window =
        text ? std::make_unique<TextWindow>() : std::make_unique<QWidget>();
    FirstPaint probe;
    window->installEventFilter(&probe);
    window->resize(900, 600);
    window->show();
    return QApplication::exec();
}
