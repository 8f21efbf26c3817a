#pragma once

// Where the bars, the sample window, the status line and the pop-up palettes go, in pixels. The
// pop-ups sit just below the main window's client area and open above it when the screen ends too
// close below.

#include <optional>
#include <span>

#include "platform/geometry.h"
#include "settings/settings.h"

namespace signcast {

enum class Popup { Colour, FontOneRow, FontTwoRows, Animation };
// Opening checks the room below the window; following a moved window does not.
enum class PopupPlacement { Opened, Followed };

// What the placement depends on: the main window's screen position (winX, winY), its client
// height, the screen height, and the text size chosen at start-up.
struct PlacementInput {
    int windowX = 0;
    int windowY = 0;
    int clientHeight = 0;
    int screenHeight = 0;
    bool largeText = false;
};

Rect messageBarRect(int clientHeight);
Rect toolBarRect(int clientHeight);
Rect sampleWindowRect(int clientHeight, int width, int height);

// The status line along the bottom of the client area, below two rules across it.
struct StatusLinePlaces {
    int barsRule = 0;          // the height of the rule above the bars
    int statusRule = 0;        // and of the one above the status line
    std::optional<Rect> hint;  // the help hint at the left, when the window is wide enough
    Rect numbers;              // the page and message numbers at the right
    Rect numbersRepaint;       // what a change of the numbers repaints, for either sign's
};
StatusLinePlaces statusLinePlaces(int clientWidth, int clientHeight, bool eightLineSign);

// Between the help hint, `hintWidth` wide in the status font, and the numbers: the sign's
// standing, then the current message's run rules, which take what their text needs (`runsWidth`;
// 0 when there are none) up to half of the room.
struct StatusMiddle {
    Rect standing;
    Rect runs;
};
StatusMiddle statusMiddle(int clientWidth, int clientHeight, int hintWidth, int runsWidth,
                          bool eightLineSign);

// The main window's outer rectangle (frame included) as saved, moved onto the nearest of
// `screens` when its title bar, `titleHeight` pixels high, would be reachable on none of them,
// and made no larger than its screen: it ends at the screen's bottom at the latest.
Rect keepTitleBarOnScreen(Rect window, std::span<const Rect> screens, int titleHeight);

// Screen rectangle of a pop-up palette.
Rect popupRect(Popup popup, PopupPlacement placement, const PlacementInput& input,
               const Settings& settings);

}  // namespace signcast
