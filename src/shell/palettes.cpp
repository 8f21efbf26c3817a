#include "shell/palettes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QToolButton>

#include "settings/settings.h"

namespace signcast {
namespace {

constexpr int kLargeTextHeight = 19;

// The font-size list texts by size code.
const char* fontSizeText(FontSize size) {
    switch (size) {
    case FontSize::Rows5: return "5";
    case FontSize::Rows7: return "7";
    case FontSize::Rows10: return "10";
    case FontSize::Rows16: return "16";
    case FontSize::Rows15: return "15";
    case FontSize::Rows24: return "24";
    }
    return "";
}

void addItem(PaletteList* list, const QString& text, int value) {
    // A list's value table holds kListLimit entries; more are refused.
    if (list->count() < kListLimit) list->addItem(text, value);
}

void selectValue(PaletteList* list, int value) {
    QSignalBlocker blocker(list);
    list->setCurrentIndex(list->findData(value));
}

void setIcon(PaletteWindow* window, int number, int icon, const ResourceFolder& resources) {
    if (QToolButton* button = window->button(number)) {
        // Only change the picture when it changes: reloading an SVG on every keystroke is waste.
        if (button->property("pictureResource").toInt() == icon) return;
        button->setProperty("pictureResource", icon);
        button->setIcon(resources.icon(icon));
    }
}

}  // namespace

bool largeTextInUse() { return QFontMetrics(QApplication::font()).height() >= kLargeTextHeight; }

TemplateChoice chooseTemplates(const Settings& settings, bool largeText) {
    TemplateChoice choice;
    bool english = settings.languageLetter == 'U';
    choice.messageBar = std::string(english ? "SELECT" : "SELECTI") + (largeText ? "" : "2");
    choice.toolBar = largeText ? "SETOOL" : "SETOOL2";
    choice.colour = settings.isRgb() ? "RGBPALETTE" : (largeText ? "PALETTE1" : "PALETTE2");
    choice.fontOneRow = largeText ? "FONTE1" : "FONTE21";
    choice.fontTwoRows = largeText ? "FONTE2" : "FONTE22";
    switch (settings.animationPaletteVariant) {
    case 'A': choice.animation = "ANIOLD"; break;
    case 'F': choice.animation = "ANI"; break;
    // A palette profile naming the RGB set gets the full set's palette, whose pictures it has.
    case 'N': choice.animation = settings.isRgb() ? "ANIRGB" : "ANI"; break;
    default: choice.animation = "ANID"; break;
    }
    return choice;
}

Palettes::Palettes(const Settings& settings, const ResourceFolder& resources, QWidget* mainWindow)
    : largeText_(largeTextInUse()) {
    TemplateChoice choice = chooseTemplates(settings, largeText_);
    messageBar_ = load(choice.messageBar, resources, mainWindow, {});
    colour_ = makePopup(choice.colour, resources, mainWindow);
    fontOneRow_ = makePopup(choice.fontOneRow, resources, mainWindow);
    fontTwoRows_ = makePopup(choice.fontTwoRows, resources, mainWindow);
    toolBar_ = load(choice.toolBar, resources, mainWindow, {});
    animation_ = makePopup(choice.animation, resources, mainWindow);
    if (!ok()) return;
    if (!settings.isRgb()) toolBar_->control(static_cast<int>(Control::Rainbow))->hide();
    fillLists(settings);
}

PaletteWindow* Palettes::load(const std::string& name, const ResourceFolder& resources, QWidget* parent,
                              Qt::WindowFlags flags) {
    std::optional<DialogTemplate> dialog = loadTemplate(resources.templates(), name);
    if (!dialog) {
        if (failedTemplate_.empty()) failedTemplate_ = name;
        return nullptr;
    }
    auto* window = new PaletteWindow(*dialog, resources, parent, flags);
    window->setObjectName(QString::fromStdString(name));
    return window;
}

std::unique_ptr<PaletteWindow> Palettes::makePopup(const std::string& name, const ResourceFolder& resources,
                                                   QWidget* mainWindow) {
    // Pop-ups float above the main window, belong to it and never show in the task bar.
    std::unique_ptr<PaletteWindow> window(
        load(name, resources, mainWindow, Qt::Tool | Qt::FramelessWindowHint));
    if (window) window->setAutoFillBackground(true);
    return window;
}

void Palettes::fillLists(const Settings& settings) {
    PaletteList* sizes = toolBar_->list(static_cast<int>(Control::FontSizeList));
    for (FontSize size : settings.fontSizesOffered())
        addItem(sizes, fontSizeText(size), static_cast<int>(size));
    PaletteList* modes = toolBar_->list(static_cast<int>(Control::ModeList));
    for (int code : settings.modesOffered())
        addItem(modes, QString::fromUtf8(modeName(code, settings.colourModel()).data()), code);
    PaletteList* speeds = toolBar_->list(static_cast<int>(Control::SpeedList));
    for (int code = 0; code < kSpeedCodes; ++code)
        addItem(speeds, QString::fromStdString(settings.speedTexts[static_cast<std::size_t>(code)]), code);
    PaletteList* zoom = toolBar_->list(static_cast<int>(Control::ZoomList));
    int index = 0;
    for (const char* text : {" 50 %", " 75 %", "100 %"}) addItem(zoom, text, index++);
}

PaletteWindow* Palettes::popup(Popup popup) const {
    switch (popup) {
    case Popup::Colour: return colour_.get();
    case Popup::FontOneRow: return fontOneRow_.get();
    case Popup::FontTwoRows: return fontTwoRows_.get();
    case Popup::Animation: return animation_.get();
    }
    return nullptr;
}

std::vector<PaletteWindow*> Palettes::all() const {
    return {messageBar_, toolBar_, colour_.get(), fontOneRow_.get(), fontTwoRows_.get(), animation_.get()};
}

QWidget* Palettes::control(int number) const {
    for (PaletteWindow* window : all())
        if (QWidget* c = window->control(number)) return c;
    return nullptr;
}

void Palettes::showState(const Editor& editor, const ResourceFolder& resources) {
    const PaletteState& state = editor.palette();
    for (PaletteWindow* window : all())
        for (const TemplateControl& c : window->dialogTemplate().controls)
            if (!c.hidden) window->control(c.number)->setEnabled(!c.disabled && editor.controlEnabled(c.number));
    selectValue(toolBar_->list(static_cast<int>(Control::FontSizeList)), state.fontSizeValue);
    selectValue(toolBar_->list(static_cast<int>(Control::ModeList)), state.modeValue);
    selectValue(toolBar_->list(static_cast<int>(Control::SpeedList)), state.speedValue);
    selectValue(toolBar_->list(static_cast<int>(Control::ZoomList)), state.zoomIndex);
    setIcon(messageBar_, static_cast<int>(Control::MessageOnOff), state.onOffIcon, resources);
    setIcon(toolBar_, static_cast<int>(Control::Flash), state.flashIcon, resources);
    setIcon(toolBar_, static_cast<int>(Control::Header), state.headerIcon, resources);
    for (auto [number, pressed] : {std::pair{Control::AlignLeft, state.justifyLeft},
                                   std::pair{Control::AlignCentre, !state.justifyLeft}}) {
        QToolButton* button = toolBar_->button(static_cast<int>(number));
        button->setCheckable(true);
        button->setChecked(pressed);
    }
    messageBar_->update();
}

void Palettes::place(Popup which, PopupPlacement placement, const PlacementInput& input,
                     const Settings& settings) {
    PaletteWindow* window = popup(which);
    if (!window) return;
    Rect r = popupRect(which, placement, input, settings);
    // The one-row font template is wider than its window at every text size; widen the window
    // so that the Shadow button can be reached.
    int width = std::max(r.width(), which == Popup::FontOneRow ? window->templateSize().width() : 0);
    window->setGeometry(r.left, r.top, width, r.height());
}

}  // namespace signcast
