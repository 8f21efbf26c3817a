#include "shell/placement.h"

#include <algorithm>

namespace signcast {
namespace {

Rect sized(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }

// The rules' distances from the client area's bottom: above the bars and above the status line.
constexpr int kBarsRuleRise = 86;
constexpr int kStatusRuleRise = 23;
constexpr int kStatusHeight = 18;  // the status line's text, at the bottom of the client area
constexpr int kStatusMargin = 8;
constexpr int kWidestWithoutHint = 320;  // a client area this wide or narrower shows no help hint
constexpr int kHintGap = 16;             // between the help hint and the sign's standing
constexpr int kRunsPadding = 12;         // around the run rules' text
constexpr int kNumbersRepaintWidth = 210;

// The eight-line sign's numbers name more lines.
int numbersWidth(bool eightLineSign) { return eightLineSign ? 208 : 186; }

struct PopupGeometry {
    int dx;
    int dy;
    int width;
    int height;
    int room;  // what must fit below the client area for the pop-up to open there
    int lift;  // how far it moves up when it does not
};

bool hasAnimationRow(const Settings& settings) {
    char variant = settings.animationPaletteVariant;
    return variant == 'F' || variant == 'N';
}

PopupGeometry geometry(Popup popup, const PlacementInput& input, const Settings& settings) {
    switch (popup) {
        case Popup::Colour: {
            int width = settings.isRgb() ? 170 : 123;
            return {270, 35, width, 94, 80, 94 + 20};
        }
        case Popup::FontOneRow:
            return {112, 35, 220, 57, 80, 57 + 20};
        case Popup::FontTwoRows:
            return {0, 35, 324, 106, 80, 106 + 20};
        case Popup::Animation:
            break;
    }
    int height = settings.isRgb() ? (input.largeText ? 240 : 195) : (input.largeText ? 185 : 150);
    // The full and RGB sets have a row more; the extra height stays when the palette follows the
    // window, or moving the window would cut off the time and date buttons.
    if (hasAnimationRow(settings)) height += 30;
    int lift = height - 30;
    if (hasAnimationRow(settings)) lift -= 30;
    return {input.largeText ? 171 : 153, 35, input.largeText ? 265 : 200, height, 210, lift};
}

// How much of the title bar must show on a screen for a person to drag the window by it.
constexpr int kGrabbableWidth = 40;

bool titleBarOn(const Rect& title, const Rect& screen) {
    const int overlap = std::min(title.right, screen.right) - std::max(title.left, screen.left);
    return overlap >= std::min(kGrabbableWidth, title.width()) && title.top >= screen.top &&
           title.bottom <= screen.bottom;
}

// Squared distance between the centres of two rectangles.
long long centreDistance(const Rect& a, const Rect& b) {
    const long long dx =
        (static_cast<long long>(a.left) + a.right) - (static_cast<long long>(b.left) + b.right);
    const long long dy =
        (static_cast<long long>(a.top) + a.bottom) - (static_cast<long long>(b.top) + b.bottom);
    return dx * dx + dy * dy;
}

}  // namespace

Rect keepTitleBarOnScreen(Rect window, std::span<const Rect> screens, int titleHeight) {
    const Rect title{window.left, window.top, window.right, window.top + std::max(titleHeight, 1)};
    const Rect* nearest = nullptr;
    for (const Rect& screen : screens) {
        if (titleBarOn(title, screen)) {
            // Where it was put, but never past the screen's bottom, where the status line would
            // be cut, nor wider than the screen: the edit surface scrolls instead.
            const int width = std::min(window.width(), screen.width());
            const int height = std::min(window.height(), std::max(1, screen.bottom - window.top));
            return {window.left, window.top, window.left + width, window.top + height};
        }
        if (!nearest || centreDistance(title, screen) < centreDistance(title, *nearest))
            nearest = &screen;
    }
    if (!nearest) return window;
    // As much of the window as the screen holds, its title bar first.
    const int width = std::min(window.width(), nearest->width());
    const int height = std::min(window.height(), nearest->height());
    const int left = std::clamp(window.left, nearest->left, nearest->right - width);
    const int top = std::clamp(window.top, nearest->top, nearest->bottom - height);
    return {left, top, left + width, top + height};
}

Rect messageBarRect(int clientHeight) { return sized(10, clientHeight - 110, 400, 20); }

Rect toolBarRect(int clientHeight) { return sized(10, clientHeight - 79, 330, 53); }

Rect sampleWindowRect(int clientHeight, int width, int height) {
    return sized(350, clientHeight - 78, width, height);
}

StatusLinePlaces statusLinePlaces(int clientWidth, int clientHeight, bool eightLineSign) {
    const int top = clientHeight - kStatusHeight;
    const int numbers = numbersWidth(eightLineSign);
    return {
        .barsRule = clientHeight - kBarsRuleRise,
        .statusRule = clientHeight - kStatusRuleRise,
        .hint = clientWidth > kWidestWithoutHint
                    ? std::optional(sized(kStatusMargin, top, clientWidth / 2, kStatusHeight))
                    : std::nullopt,
        .numbers = sized(clientWidth - numbers, top, numbers, kStatusHeight),
        .numbersRepaint =
            sized(clientWidth - kNumbersRepaintWidth, top, kNumbersRepaintWidth, kStatusHeight),
    };
}

StatusMiddle statusMiddle(int clientWidth, int clientHeight, int hintWidth, int runsWidth,
                          bool eightLineSign) {
    const int top = clientHeight - kStatusHeight;
    const int left =
        clientWidth > kWidestWithoutHint ? kStatusMargin + hintWidth + kHintGap : kStatusMargin;
    const int right = clientWidth - numbersWidth(eightLineSign) - kStatusMargin;
    const int room = std::max(0, right - left);
    const int runs = std::min(room / 2, runsWidth > 0 ? runsWidth + kRunsPadding : 0);
    return {sized(left, top, room - runs, kStatusHeight),
            sized(right - runs, top, runs, kStatusHeight)};
}

Rect popupRect(Popup popup, PopupPlacement placement, const PlacementInput& input,
               const Settings& settings) {
    PopupGeometry g = geometry(popup, input, settings);
    int x = input.windowX + g.dx;
    int y = input.windowY + input.clientHeight - g.dy;
    if (placement == PopupPlacement::Opened &&
        input.screenHeight < input.windowY + input.clientHeight + g.room)
        y -= g.lift;
    return sized(x, y, g.width, g.height);
}

}  // namespace signcast
