/*
 * Shows the editor's pictures in Qt widgets and passes mouse and scroll input back to it. The
 * editor holds the text, caret and scroll position; a widget translates the event, calls the
 * editor and asks for a repaint, and paintEvent then fetches the current picture. Scrolling also
 * runs back the other way, as the editor's position is written to the scroll bar after each
 * action. The sample and the tip only draw.
 */
#include "shell/surface_widgets.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "render/sample_window.h"

namespace signcast {
namespace {

constexpr int kBorder = 1;

// Packs buttons and modifiers into one bit each for the editor's pointerMoved; the left button
// with Ctrl gives 1 + 8 = 9.
unsigned mouseKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    unsigned state = 0;
    if (buttons & Qt::LeftButton) state |= 1;
    if (buttons & Qt::RightButton) state |= 2;
    if (modifiers & Qt::ShiftModifier) state |= 4;
    if (modifiers & Qt::ControlModifier) state |= 8;
    if (buttons & Qt::MiddleButton) state |= 16;
    return state;
}

}  // namespace

// The QImage borrows the pixels without copying them, so the Image must outlive it and keep its
// buffer while the view is in use.
QImage imageView(const Image& image) {
    return QImage(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height,
                  image.width * static_cast<qsizetype>(sizeof(std::uint32_t)),
                  QImage::Format_RGB32);
}

EditSurfaceWidget::EditSurfaceWidget(Editor& editor, QWidget* parent)
    : QWidget(parent), editor_(editor), scrollBar_(new QScrollBar(Qt::Vertical, this)) {
    // Qt does not clear the background first, so paintEvent has to cover the frame and the whole
    // text area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);  // the main window keeps the keyboard
    // Moves arrive without a button held too, so pointerMoved is also emitted while hovering.
    setMouseTracking(true);
    // The scroll bar keeps the usual 0..100 range; the editor limits the position to the text.
    scrollBar_->setRange(0, 100);
    scrollBar_->setFocusPolicy(Qt::NoFocus);
    // This signal tells which action was made, and comes when sliderPosition has moved but the
    // value has not. scrollAction relies on that for a dragged thumb.
    connect(scrollBar_, &QScrollBar::actionTriggered, this, &EditSurfaceWidget::scrollAction);
    connect(&blinkTimer_, &QTimer::timeout, this, &EditSurfaceWidget::blink);
}

// The surface's origin, inside the frame and left of the bar. A widget 300 wide with a bar of 16
// leaves 282. Painting, caret and mouse all use this rectangle, and resizeEvent must place the bar
// by the same width hint.
QRect EditSurfaceWidget::textArea() const {
    return QRect(kBorder, kBorder, width() - 2 * kBorder - scrollBar_->sizeHint().width(),
                 height() - 2 * kBorder);
}

void EditSurfaceWidget::resizeEvent(QResizeEvent*) {
    int barWidth = scrollBar_->sizeHint().width();
    scrollBar_->setGeometry(width() - kBorder - barWidth, kBorder, barWidth,
                            height() - 2 * kBorder);
}

void EditSurfaceWidget::setCaretVisible(bool visible) {
    if (caretVisible_ == visible) return;
    caretVisible_ = visible;
    if (visible)
        restartBlink();
    else
        blinkTimer_.stop();
    update();
}

// Lights the caret and starts its interval afresh, so it does not vanish just after a click. It
// does nothing while the caret is hidden, and repaints only if the caret was in its dark half.
void EditSurfaceWidget::restartBlink() {
    if (!caretVisible_) return;
    if (!caretOn_) update(caretRect());
    caretOn_ = true;
    // A flash time of 0 or less is a desktop set not to blink.
    const int half = QApplication::cursorFlashTime() / 2;
    if (half > 0)
        blinkTimer_.start(half);
    else
        blinkTimer_.stop();
}

void EditSurfaceWidget::blink() {
    caretOn_ = !caretOn_;
    update(caretRect());
}

QRect EditSurfaceWidget::caretRect() const {
    const EditSurface& surface = editor_.surface();
    const double scale = zoomFor(editor_.palette().zoomIndex).scale;
    // At least one pixel wide, as a scale below 0.5 would round down to nothing.
    const int width = std::max(1, static_cast<int>(2 * scale));
    const int height =
        static_cast<int>(caretHeightUnits(editor_.buffer().current.fontSlot) * scale);
    const QRect area = textArea();
    return QRect(area.x() + surface.systemCaretX, area.y() + surface.systemCaretY, width, height);
}

void EditSurfaceWidget::showScrollPosition() {
    QSignalBlocker blocker(scrollBar_);
    scrollBar_->setValue(editor_.surface().scrollPosition);
}

void EditSurfaceWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    QRect area = textArea();
    painter.setClipRect(area, Qt::IntersectClip);
    const Image& image = editor_.surfaceImage();
    // Grey goes under the picture, for any part of the area the picture does not reach.
    painter.fillRect(area, QColor(0xC0, 0xC0, 0xC0));
    painter.drawImage(area.topLeft(), imageView(image));
    if (!caretShown()) return;
    // The caret inverts what it covers, as a text caret does.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // XOR with white flips every colour bit, so the grey C0C0C0 becomes 3F3F3F and the caret stays
    // visible on it.
    painter.fillRect(caretRect(), Qt::white);
}

QPoint EditSurfaceWidget::toSurface(QPoint widgetPoint) const {
    return widgetPoint - textArea().topLeft();
}

void EditSurfaceWidget::mousePressEvent(QMouseEvent* event) {
    emit pressed();
    QPoint p = toSurface(event->position().toPoint());
    // Kept from before the click, as pointerPressed may move the caret; caretMoved is emitted only
    // if it did.
    const int caret = editor_.buffer().caret;
    ClickResult result = editor_.pointerPressed(p.x(), p.y(), window()->hasFocus());
    if (result == ClickResult::FocusToMainWindow) emit focusRequested();
    if (editor_.buffer().caret != caret) emit caretMoved();
    restartBlink();
    update();
}

void EditSurfaceWidget::mouseMoveEvent(QMouseEvent* event) {
    QPoint p = toSurface(event->position().toPoint());
    editor_.pointerMoved(p.x(), p.y(), mouseKeyState(event->buttons(), event->modifiers()));
    emit pointerMoved();
    // Hovering repaints nothing; only a move with a button held does.
    if (event->buttons() != Qt::NoButton) update();
}

void EditSurfaceWidget::wheelEvent(QWheelEvent* event) {
    // A wheel notch is 120 units, so 240 makes two line steps up and -120 one down, each through
    // scrollAction like a click on the bar's arrow.
    int steps = event->angleDelta().y() / 120;
    for (; steps > 0; --steps) scrollAction(QAbstractSlider::SliderSingleStepSub);
    for (; steps < 0; ++steps) scrollAction(QAbstractSlider::SliderSingleStepAdd);
}

// Translates the bar's action for the editor, which decides how far the text moves; unknown
// actions go on as Other. The thumb is corrected through a queued call, so that happens after the
// bar has finished handling the action.
void EditSurfaceWidget::scrollAction(int action) {
    ScrollCommand command = ScrollCommand::Other;
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            command = ScrollCommand::LineUp;
            break;
        case QAbstractSlider::SliderSingleStepAdd:
            command = ScrollCommand::LineDown;
            break;
        case QAbstractSlider::SliderPageStepSub:
            command = ScrollCommand::PageUp;
            break;
        case QAbstractSlider::SliderPageStepAdd:
            command = ScrollCommand::PageDown;
            break;
        case QAbstractSlider::SliderMove:
            command = ScrollCommand::ThumbTrack;
            break;
        case QAbstractSlider::SliderToMinimum:
            command = ScrollCommand::Top;
            break;
        case QAbstractSlider::SliderToMaximum:
            command = ScrollCommand::Bottom;
            break;
        default:
            break;
    }
    if (editor_.scroll(command, scrollBar_->sliderPosition()) != 0) update();
    // The thumb shows where the text is, not where it was dragged beyond the text.
    QMetaObject::invokeMethod(this, &EditSurfaceWidget::showScrollPosition, Qt::QueuedConnection);
}

SampleWidget::SampleWidget(Editor& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SampleWidget::paintEvent(QPaintEvent*) {
    // A new canvas at the widget's present size for each paint. It must live until drawImage is
    // done, since imageView only borrows its pixels.
    RasterCanvas canvas(width(), height(), noBitmaps_);
    editor_.paintSample(canvas);
    QPainter painter(this);
    painter.drawImage(0, 0, imageView(canvas.image()));
}

// Without a parent it is a window of its own, placed in screen coordinates. The flags keep it from
// taking the focus or activation, so typing goes on where it was.
TipWindow::TipWindow(const QFont& font)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(font);
}

// The point becomes the top left corner; nothing is centred on it. The 10 extra pixels leave 2
// before the text and 8 after it.
void TipWindow::showText(const QString& text, QPoint centreTop) {
    text_ = text;
    int width = fontMetrics().horizontalAdvance(text) + 10;
    setGeometry(centreTop.x(), centreTop.y(), width, 17);
    show();
    raise();
    // A tip already showing would not otherwise repaint when only its text changes.
    update();
}

void TipWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawText(QRect(2, 0, width() - 2, height()), Qt::AlignLeft | Qt::AlignVCenter, text_);
}

}  // namespace signcast
