/*
 * Builds the two bars and the pop-up palettes from dialog templates and keeps what they show in
 * step with the editor. The constructor picks template names by settings and text size, builds
 * both bars at once, and loads the pop-up templates but leaves their windows until first use. Each
 * new window goes to the made handler before anyone else gets it. After that, showState copies the
 * editor's palette state into the windows that exist, and a pop-up made later catches up as it is
 * made. The other methods need a constructor that found its templates, since they use the bars
 * without checking them.
 */
#include "shell/palettes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QToolButton>

#include "settings/animation_palette.h"
#include "settings/settings.h"

namespace signcast {
namespace {

constexpr int kLargeTextHeight = 19;

// The font-size list texts by size code.
const char* fontSizeText(FontSize size) {
    switch (size) {
        case FontSize::Rows5:
            return "5";
        case FontSize::Rows7:
            return "7";
        case FontSize::Rows10:
            return "10";
        case FontSize::Rows16:
            return "16";
        case FontSize::Rows15:
            return "15";
        case FontSize::Rows24:
            return "24";
    }
    return "";
}

// The value is stored as the item's data, and selectValue finds the item again by it, so the text
// can be anything.
void addItem(PaletteList* list, const QString& text, int value) {
    // A list's value table holds kListLimit entries; more are refused.
    if (list->count() < kListLimit) list->addItem(text, value);
}

// A value the list does not hold gives index -1, which leaves the list with no choice shown. The
// blocker keeps showing the state from sending out the list's change signals.
void selectValue(PaletteList* list, int value) {
    QSignalBlocker blocker(list);
    list->setCurrentIndex(list->findData(value));
}

// Does nothing when the number is not a button of this window. The window's record of the picture
// number decides whether to draw, so each picture change has to go through setPicture.
void setIcon(PaletteWindow* window, int number, int icon, const ResourceFolder& resources) {
    QToolButton* button = window->button(number);
    // Only change the picture when it changes: drawing an SVG on every keystroke is waste.
    if (button && window->picture(number) != icon)
        window->setPicture(number, icon, resources.icon(icon, button->iconSize()));
}

}  // namespace

// A font 18 pixels high still gets the small templates; 19 gets the large ones.
bool largeTextInUse() { return QFontMetrics(QApplication::font()).height() >= kLargeTextHeight; }

// For example, letter U with small text and no RGB gives SELECT2, SETOOL2, PALETTE2, FONTE21 and
// FONTE22. An RGB sign uses RGBPALETTE at both text sizes.
TemplateChoice chooseTemplates(const Settings& settings, bool largeText) {
    TemplateChoice choice;
    bool english = settings.languageLetter == 'U';
    choice.messageBar = std::string(english ? "SELECT" : "SELECTI") + (largeText ? "" : "2");
    choice.toolBar = largeText ? "SETOOL" : "SETOOL2";
    choice.colour = settings.isRgb() ? "RGBPALETTE" : (largeText ? "PALETTE1" : "PALETTE2");
    choice.fontOneRow = largeText ? "FONTE1" : "FONTE21";
    choice.fontTwoRows = largeText ? "FONTE2" : "FONTE22";
    choice.animation = animationTemplateName(settings);
    return choice;
}

Palettes::Palettes(const Editor& editor, const ResourceFolder& resources, QWidget* mainWindow,
                   MadeHandler made)
    : editor_(editor),
      resources_(resources),
      mainWindow_(mainWindow),
      made_(std::move(made)),
      largeText_(largeTextInUse()) {
    const Settings& settings = editor_.settings();
    TemplateChoice choice = chooseTemplates(settings, largeText_);
    messageBar_ = makeBar(choice.messageBar);
    toolBar_ = makeBar(choice.toolBar);
    // The order here must be that of the Popup values, because popup() uses the value as an index
    // into popupTemplates_.
    const std::array<const std::string*, kPopups> popupNames{
        &choice.colour, &choice.fontOneRow, &choice.fontTwoRows, &choice.animation};
    for (std::size_t i = 0; i < kPopups; ++i) {
        popupTemplates_[i] = loadTemplate(resources_.templates(), *popupNames[i]);
        // Only the first name that failed is kept.
        if (!popupTemplates_[i] && failedTemplate_.empty()) failedTemplate_ = *popupNames[i];
    }
    // A bar whose template did not load is null, and the lines below use toolBar_ unchecked.
    if (!ok()) return;
    if (!settings.isRgb()) toolBar_->control(static_cast<int>(Control::Rainbow))->hide();
    fillLists(settings);
}

// The bar is a child of the main window, which deletes it; the pointer kept here does not own it.
PaletteWindow* Palettes::makeBar(const std::string& name) {
    std::optional<DialogTemplate> dialog = loadTemplate(resources_.templates(), name);
    if (!dialog) {
        if (failedTemplate_.empty()) failedTemplate_ = name;
        return nullptr;
    }
    auto* window = new PaletteWindow(*dialog, resources_, mainWindow_);
    window->setObjectName(QString::fromStdString(name));
    made_(*window);
    return window;
}

// Makes the window on the first call and returns the same one afterwards; null when its template
// did not load. The window is held here and also has the main window as its parent, so this object
// must go before the main window deletes its children.
PaletteWindow* Palettes::popup(Popup which) {
    const auto i = static_cast<std::size_t>(which);
    if (popups_[i] || !popupTemplates_[i]) return popups_[i].get();
    // Pop-ups float above the main window, belong to it and never show in the task bar. They never
    // take the keyboard from the main window: typing goes on while one is open.
    popups_[i] = std::make_unique<PaletteWindow>(
        *popupTemplates_[i], resources_, mainWindow_,
        Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    PaletteWindow& window = *popups_[i];
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.setObjectName(QString::fromStdString(popupTemplates_[i]->name));
    window.setAutoFillBackground(true);
    made_(window);
    for (const PaletteWindow::IconSlot& slot : window.iconSlots())
        setIcon(&window, slot.control, slot.picture, resources_);
    // showState passes over windows not made yet, so a new one takes the editor's state here.
    enableControls(window);
    return &window;
}

// Never makes a window, so asking whether a pop-up is visible does not build it.
PaletteWindow* Palettes::madePopup(Popup which) const {
    return popups_[static_cast<std::size_t>(which)].get();
}

bool Palettes::popupVisible(Popup which) const {
    const PaletteWindow* window = madePopup(which);
    return window && window->isVisible();
}

// The item data are the same codes that showState later selects by.
void Palettes::fillLists(const Settings& settings) {
    PaletteList* sizes = toolBar_->list(static_cast<int>(Control::FontSizeList));
    for (FontSize size : settings.fontSizesOffered())
        addItem(sizes, fontSizeText(size), static_cast<int>(size));
    PaletteList* modes = toolBar_->list(static_cast<int>(Control::ModeList));
    for (int code : settings.modesOffered())
        addItem(modes, QString::fromUtf8(modeName(code, settings.colourModel()).data()), code);
    PaletteList* speeds = toolBar_->list(static_cast<int>(Control::SpeedList));
    for (int code = 0; code < kSpeedCodes; ++code)
        addItem(speeds, QString::fromStdString(settings.speedTexts[static_cast<std::size_t>(code)]),
                code);
    PaletteList* zoom = toolBar_->list(static_cast<int>(Control::ZoomList));
    for (int level = 0; level < kZoomLevels; ++level)
        addItem(zoom, QString::fromStdString(zoomText(level)), level);
}

// The order is a contract with showBarIcons, which matches icons to slots by position alone: if
// the message bar has 3 slots, the fourth icon belongs to the tool bar's first.
std::vector<IconRequest> Palettes::barIconRequests() const {
    std::vector<IconRequest> requests;
    for (const PaletteWindow* bar : {messageBar_, toolBar_})
        if (bar)
            for (const PaletteWindow::IconSlot& slot : bar->iconSlots())
                requests.push_back({std::to_string(slot.picture), slot.size});
    return requests;
}

// Too few icons leave the remaining buttons as they are. This puts back the template's pictures,
// so showState must run afterwards for the buttons whose icon follows the editor's state.
void Palettes::showBarIcons(std::span<const QIcon> icons) {
    std::size_t next = 0;
    for (PaletteWindow* bar : {messageBar_, toolBar_})
        if (bar)
            for (const PaletteWindow::IconSlot& slot : bar->iconSlots())
                if (next < icons.size()) bar->setPicture(slot.control, slot.picture, icons[next++]);
}

std::vector<PaletteWindow*> Palettes::made() const {
    std::vector<PaletteWindow*> windows{messageBar_, toolBar_};
    for (const auto& window : popups_)
        if (window) windows.push_back(window.get());
    return windows;
}

// Windows already made are asked first. Otherwise the first pop-up whose template has the number
// is built, so a mere lookup can create a window.
QWidget* Palettes::control(int number) {
    for (PaletteWindow* window : made())
        if (QWidget* c = window->control(number)) return c;
    for (std::size_t i = 0; i < kPopups; ++i)
        if (popupTemplates_[i] && popupTemplates_[i]->find(number))
            return popup(static_cast<Popup>(i))->control(number);
    return nullptr;
}

// A control the template disables stays disabled whatever the editor says.
void Palettes::enableControls(PaletteWindow& window) const {
    for (const TemplateControl& c : window.dialogTemplate().controls)
        if (!c.hidden)
            window.control(c.number)->setEnabled(!c.disabled && editor_.controlEnabled(c.number));
}

void Palettes::showState() {
    const PaletteState& state = editor_.palette();
    for (PaletteWindow* window : made()) enableControls(*window);
    selectValue(toolBar_->list(static_cast<int>(Control::FontSizeList)), state.fontSizeValue);
    selectValue(toolBar_->list(static_cast<int>(Control::ModeList)), state.modeValue);
    selectValue(toolBar_->list(static_cast<int>(Control::SpeedList)), state.speedValue);
    selectValue(toolBar_->list(static_cast<int>(Control::ZoomList)), state.zoomIndex);
    setIcon(messageBar_, static_cast<int>(Control::MessageOnOff), state.onOffIcon, resources_);
    setIcon(toolBar_, static_cast<int>(Control::Flash), state.flashIcon, resources_);
    setIcon(toolBar_, static_cast<int>(Control::Header), state.headerIcon, resources_);
    // A click flips a checkable button by itself, so both are set again from the state, and
    // exactly one ends up pressed.
    for (auto [number, pressed] : {std::pair{Control::AlignLeft, state.justifyLeft},
                                   std::pair{Control::AlignCentre, !state.justifyLeft}}) {
        QToolButton* button = toolBar_->button(static_cast<int>(number));
        button->setCheckable(true);
        button->setChecked(pressed);
    }
    // The message number is painted by the bar's decoration, not held in a control, so it changes
    // only with a repaint.
    messageBar_->update();
}

// Makes the pop-up if needed and sets its geometry without showing it. With a rectangle 200 wide
// and a template 230 wide, the one-row font window becomes 230 wide; any other pop-up stays at
// 200.
void Palettes::place(Popup which, PopupPlacement placement, const PlacementInput& input,
                     const Settings& settings) {
    PaletteWindow* window = popup(which);
    if (!window) return;
    Rect r = popupRect(which, placement, input, settings);
    // The one-row font template is wider than its window at every text size; widen the window
    // so that the Shadow button can be reached.
    int width =
        std::max(r.width(), which == Popup::FontOneRow ? window->templateSize().width() : 0);
    window->setGeometry(r.left, r.top, width, r.height());
}

}  // namespace signcast
