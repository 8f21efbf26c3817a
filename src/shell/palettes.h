#pragma once

// The tool palettes of one run: the two bars inside the main window and the three pop-ups above
// them, made from the templates that the text size, the language, the colour model and the
// animation set choose, with the lists filled and the profile's limits applied.

#include <QObject>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "editing/editor.h"
#include "shell/icon_batch.h"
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
    // Told of every palette window as it is made, to connect its commands.
    using MadeHandler = std::function<void(PaletteWindow&)>;

    // Reads every template now, so that a missing one ends start-up, and makes the two bars. A
    // pop-up is made the first time it is needed: most runs never open some of them, and making
    // them all would slow the start. Nullptr bars when a template could not be read; `failed`
    // names it.
    Palettes(const Editor& editor, const ResourceFolder& resources, QWidget* mainWindow,
             MadeHandler made);

    bool ok() const { return failedTemplate_.empty(); }
    const std::string& failedTemplate() const { return failedTemplate_; }
    bool largeText() const { return largeText_; }

    PaletteWindow* messageBar() const { return messageBar_; }
    PaletteWindow* toolBar() const { return toolBar_; }
    // The pop-up, made now if it has not been yet.
    PaletteWindow* popup(Popup which);
    // The pop-up if it has been made; one never made has never been shown.
    PaletteWindow* madePopup(Popup which) const;
    bool popupVisible(Popup which) const;
    // The bars' icons, drawn apart (on a second thread at start-up) and given back in the order
    // of the requests.
    std::vector<IconRequest> barIconRequests() const;
    void showBarIcons(std::span<const QIcon> icons);
    // The bars and the pop-ups made so far.
    std::vector<PaletteWindow*> made() const;
    // The window that holds control `number`: the bars first, then the pop-ups, making the one
    // whose template has it.
    QWidget* control(int number);

    // The profile's limits and the state the editor holds: list selections, enabled controls,
    // pressed alignment and the pictures that follow the state.
    void showState();

    // Places a pop-up as opened, or where it follows the main window.
    void place(Popup popup, PopupPlacement placement, const PlacementInput& input,
               const Settings& settings);

private:
    static constexpr std::size_t kPopups = 4;

    PaletteWindow* makeBar(const std::string& name);
    void fillLists(const Settings& settings);
    void enableControls(PaletteWindow& window) const;

    const Editor& editor_;
    const ResourceFolder& resources_;
    QWidget* mainWindow_;
    MadeHandler made_;
    bool largeText_;
    std::string failedTemplate_;
    PaletteWindow* messageBar_ = nullptr;
    PaletteWindow* toolBar_ = nullptr;
    std::array<std::optional<DialogTemplate>, kPopups> popupTemplates_;
    std::array<std::unique_ptr<PaletteWindow>, kPopups> popups_;
};

}  // namespace signcast
