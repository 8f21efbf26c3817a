#pragma once

// The edit surface and the attribute sample window: both show pictures the core paints; the edit
// surface also passes the mouse and its scroll bar to the editor and shows the caret.

#include <QTimer>
#include <QWidget>
#include <functional>

#include "editing/editor.h"

class QScrollBar;

namespace signcast {

// An RGB image of the core as a QImage, sharing its pixels.
QImage imageView(const Image& image);

class EditSurfaceWidget final : public QWidget {
    Q_OBJECT
public:
    EditSurfaceWidget(Editor& editor, QWidget* parent);

    // The caret shows while the main window has the keyboard, blinking at the desktop's rate.
    void setCaretVisible(bool visible);
    // Typing and clicking show the caret at once and start its blink over.
    void restartBlink();
    bool caretShown() const { return caretVisible_ && caretOn_; }
    // The scroll bar's thumb follows the editor's scroll position.
    void showScrollPosition();
    // The area the core paints: the widget without its border and scroll bar.
    QRect textArea() const;

signals:
    // A press while the keyboard was elsewhere: the main window takes it back.
    void focusRequested();
    void pressed();
    void pointerMoved();
    void caretMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void scrollAction(int action);
    QPoint toSurface(QPoint widgetPoint) const;
    QRect caretRect() const;
    void blink();

    Editor& editor_;
    QScrollBar* scrollBar_;
    bool caretVisible_ = false;
    bool caretOn_ = true;  // the blink's phase
    QTimer blinkTimer_;
};

class SampleWidget final : public QWidget {
public:
    SampleWidget(Editor& editor, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Editor& editor_;
    BitmapLibrary noBitmaps_;
};

// The tip: a small white window with one line of text under the control it explains.
class TipWindow final : public QWidget {
public:
    explicit TipWindow(const QFont& font);
    void showText(const QString& text, QPoint centreTop);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

}  // namespace signcast
