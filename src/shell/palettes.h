#pragma once

// The tool palettes of one run: the two bars inside the main window and the three pop-ups above
// them, made from the templates that the text size, the language, the colour model and the
// animation set choose, with the lists filled and the profile's limits applied.

#include <QObject>
#include <memory>

#include "editing/editor.h"
#include "shell/palette_window.h"
#include "shell/placement.h"
#include "shell/resource_folder.h"

namespace signcast {

struct TemplateChoice {
    std::string messageBar;
    std::string toolBar;
    std::string colour;
    std::string fontOneRow;
    std::string fontTwoRows;
    std::string animation;
};

TemplateChoice chooseTemplates(const Settings& settings, bool largeText);
// The default font is large when its lines are 19 pixels or more.
bool largeTextInUse();

class Palettes final {
public:
    // Nullptr members stay empty when a template could not be read; `failed` names it.
    Palettes(const Settings& settings, const ResourceFolder& resources, QWidget* mainWindow);

    bool ok() const { return failedTemplate_.empty(); }
    const std::string& failedTemplate() const { return failedTemplate_; }
    bool largeText() const { return largeText_; }

    PaletteWindow* messageBar() const { return messageBar_; }
    PaletteWindow* toolBar() const { return toolBar_; }
    PaletteWindow* popup(Popup popup) const;
    // The bars and pop-ups, for connecting and for the palette state.
    std::vector<PaletteWindow*> all() const;
    // The window that holds control `number`: the bars first, then the pop-ups.
    QWidget* control(int number) const;

    // The profile's limits and the state the editor holds: list selections, enabled controls,
    // pressed alignment and the pictures that follow the state.
    void showState(const Editor& editor, const ResourceFolder& resources);

    // Places a pop-up as opened, or where it follows the main window.
    void place(Popup popup, PopupPlacement placement, const PlacementInput& input, const Settings& settings);

private:
    std::unique_ptr<PaletteWindow> makePopup(const std::string& name, const ResourceFolder& resources,
                                             QWidget* mainWindow);
    PaletteWindow* load(const std::string& name, const ResourceFolder& resources, QWidget* parent,
                        Qt::WindowFlags flags);
    void fillLists(const Settings& settings);

    bool largeText_;
    std::string failedTemplate_;
    PaletteWindow* messageBar_ = nullptr;
    PaletteWindow* toolBar_ = nullptr;
    std::unique_ptr<PaletteWindow> colour_, fontOneRow_, fontTwoRows_, animation_;
};

}  // namespace signcast
