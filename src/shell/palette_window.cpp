#include "shell/palette_window.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace signcast {

void PaletteList::showPopup() {
    QComboBox::showPopup();
    emit notified();
}

void PaletteList::hidePopup() {
    QComboBox::hidePopup();
    emit notified();
}

PaletteWindow::PaletteWindow(const DialogTemplate& dialog, const ResourceFolder& resources,
                             QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), template_(dialog) {
    QFont font = dialogFont(dialog.pointSize);
    setFont(font);
    units_ = baseUnits(font);
    templateSize_ = toPixels(units_, dialog.width, dialog.height);
    setMouseTracking(true);
    for (const TemplateControl& control : template_.controls) addControl(control, resources);
}

void PaletteWindow::addControl(const TemplateControl& control, const ResourceFolder& resources) {
    QRect area = toPixels(units_, control.x, control.y, control.width, control.height);
    QWidget* widget = nullptr;
    if (control.kind == ControlKind::List) {
        auto* list = new PaletteList(this);
        // The keyboard belongs to the edit surface: a list has it only while it is open (its
        // pop-up takes it), so a Space typed afterwards never opens the list again.
        list->setFocusPolicy(Qt::NoFocus);
        // The template's height is that of the opened list; closed, it is one line high.
        list->setMaxVisibleItems(std::max(1, area.height() / list->fontMetrics().height() - 1));
        list->setGeometry(area.x(), area.y(), area.width(), list->sizeHint().height());
        connect(list, &QComboBox::activated, this, [this, n = control.number] { emit command(n); });
        connect(list, &PaletteList::notified, this,
                [this, n = control.number] { emit command(n); });
        widget = list;
    } else {
        auto* button = new QToolButton(this);
        // A button that kept the keyboard would be pressed again by the next Space or Enter.
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(area);
        button->setIconSize(area.size() - QSize(4, 4));
        if (control.pictureKind == PictureKind::Icon)
            iconSlots_.push_back({control.number, control.picture, button->iconSize()});
        else if (control.pictureKind == PictureKind::Bitmap)
            button->setIcon(QIcon(resources.bitmap(control.picture)));
        // A caption takes the place of the picture: the button is too small for both.
        if (!control.caption.empty()) {
            button->setText(QString::fromStdString(control.caption));
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        }
        connect(button, &QToolButton::clicked, this,
                [this, n = control.number] { emit command(n); });
        widget = button;
    }
    widget->setObjectName(QString::number(control.number));
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
    widget->setEnabled(!control.disabled);
    widget->setVisible(!control.hidden);
    controls_[control.number] = widget;
}

QWidget* PaletteWindow::control(int number) const {
    auto found = controls_.find(number);
    return found == controls_.end() ? nullptr : found->second;
}

QToolButton* PaletteWindow::button(int number) const {
    return qobject_cast<QToolButton*>(control(number));
}

PaletteList* PaletteWindow::list(int number) const {
    return qobject_cast<PaletteList*>(control(number));
}

void PaletteWindow::setPicture(int number, int picture, const QIcon& icon) {
    if (QToolButton* b = button(number)) {
        b->setIcon(icon);
        pictures_[number] = picture;
    }
}

int PaletteWindow::picture(int number) const {
    auto found = pictures_.find(number);
    return found == pictures_.end() ? 0 : found->second;
}

void PaletteWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!decoration_) return;
    QPainter painter(this);
    decoration_(painter);
}

void PaletteWindow::changeEvent(QEvent* event) {
    // A pop-up never keeps the keyboard; where the window system activates it anyway, the main
    // window takes the keyboard back.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
        windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus) && parentWidget()) {
        emit keyboardHandedBack();
        parentWidget()->activateWindow();
    }
    QWidget::changeEvent(event);
}

void PaletteWindow::mouseMoveEvent(QMouseEvent* event) {
    emit pointerMoved(event->globalPosition().toPoint());
    QWidget::mouseMoveEvent(event);
}

bool PaletteWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove)
        emit pointerMoved(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    return QWidget::eventFilter(watched, event);
}

}  // namespace signcast
