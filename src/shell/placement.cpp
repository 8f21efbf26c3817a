#include "shell/placement.h"

namespace signcast {
namespace {

Rect sized(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }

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
    case Popup::FontOneRow: return {112, 35, 220, 57, 80, 57 + 20};
    case Popup::FontTwoRows: return {0, 35, 324, 106, 80, 106 + 20};
    case Popup::Animation: break;
    }
    int height = settings.isRgb() ? (input.largeText ? 240 : 195) : (input.largeText ? 185 : 150);
    // The full and RGB sets have a row more; the extra height stays when the palette follows the
    // window, or moving the window would cut off the time and date buttons.
    if (hasAnimationRow(settings)) height += 30;
    int lift = height - 30;
    if (hasAnimationRow(settings)) lift -= 30;
    return {input.largeText ? 171 : 153, 35, input.largeText ? 265 : 200, height, 210, lift};
}

}  // namespace

Rect messageBarRect(int clientHeight) { return sized(10, clientHeight - 110, 400, 20); }

Rect toolBarRect(int clientHeight) { return sized(10, clientHeight - 79, 330, 53); }

Rect sampleWindowRect(int clientHeight, int width, int height) {
    return sized(350, clientHeight - 78, width, height);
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
