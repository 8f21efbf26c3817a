#pragma once

// One tool palette: the controls of its dialog template, placed in pixels by the template font's
// base units. Every click on a button and every notification of a list becomes the control's
// number; the window keeps no state of its own.

#include <QComboBox>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

#include "platform/dialog_template.h"
#include "shell/dialog_units.h"
#include "shell/resource_folder.h"

class QAbstractButton;
class QToolButton;

namespace signcast {

// A drop-down list that reports opening and closing as well as choices, as the palette
// commands expect of it.
class PaletteList final : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;
    void hidePopup() override;

signals:
    void notified();
};

class PaletteWindow final : public QWidget {
    Q_OBJECT
public:
    // A button that shows an SVG icon: its picture and the size that is drawn at.
    struct IconSlot {
        int control = 0;
        int picture = 0;
        QSize size;
    };

    PaletteWindow(const DialogTemplate& dialog, const ResourceFolder& resources, QWidget* parent,
                  Qt::WindowFlags flags = {});

    const DialogTemplate& dialogTemplate() const { return template_; }
    // The template's own size in pixels.
    QSize templateSize() const { return templateSize_; }

    QWidget* control(int number) const;
    QToolButton* button(int number) const;
    PaletteList* list(int number) const;

    // The buttons that show an SVG icon; the window leaves drawing them to its owner, who may
    // draw them on another thread.
    const std::vector<IconSlot>& iconSlots() const { return iconSlots_; }
    // Button `number` shows `icon`, drawn from picture `picture`.
    void setPicture(int number, int picture, const QIcon& icon);
    // The picture button `number` shows; 0 while it shows none.
    int picture(int number) const;
    // Drawn over the palette on every paint (the message number of the message bar).
    void setDecoration(std::function<void(QPainter&)> decoration) {
        decoration_ = std::move(decoration);
    }

signals:
    void command(int number);
    // The pointer moved over the palette or one of its controls, at this screen position.
    void pointerMoved(QPoint globalPosition);
    // The window system activated this pop-up, which gives the keyboard straight back to the
    // main window.
    void keyboardHandedBack();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addControl(const TemplateControl& control, const ResourceFolder& resources);

    DialogTemplate template_;
    BaseUnits units_;
    QSize templateSize_;
    std::map<int, QWidget*> controls_;
    std::vector<IconSlot> iconSlots_;
    std::map<int, int> pictures_;
    std::function<void(QPainter&)> decoration_;
};

}  // namespace signcast
