#pragma once

// Characters drawn as square LED dots in their font slot, aspect and colour, and the few
// drawing primitives the edit surface and the sample window share.

#include <cstdint>
#include <string>

#include "render/canvas.h"
#include "render/fonts.h"
#include "store/colours.h"

namespace signcast {

// What a zoom level fixes for all drawing: the dot, the distance between dots and the scale of
// layout units (one LED column is 6 units).
struct Zoom {
    int level = 2;
    int dotSize = 4;
    int pitch = 6;
    double scale = 1.0;
};

inline constexpr int kZoom100 = 2;  // the level of 100 %

// Levels outside 0..kZoomLevels - 1 draw at 100 %. From 100 % on, a dot is two thirds of its
// pitch and both are whole pixels, so every level draws the dots exactly alike.
Zoom zoomFor(int level);
// The zoom list's text for a level: " 50 %", "100 %", "150 %".
std::string zoomText(int level);

// A length of `units` layout units in pixels, truncated toward zero.
inline int scaled(double units, double scale) { return static_cast<int>(units * scale); }

inline constexpr Colour kSelectionColour = 0x666666;
// The colour code the edit surface passes on RGB profiles, where the colour value decides.
inline constexpr int kColourValueDecides = 100;

// Colour codes of palette profiles that draw in more than one colour: the first three effects.
inline constexpr int kRowGradient = kFirstEffectCode;
inline constexpr int kRainbow = kFirstEffectCode + 1;
inline constexpr int kColourCycle = kFirstEffectCode + 2;
// How the four effects of RGB profiles draw, by the values stored in place of a colour.
inline constexpr std::uint32_t kEffectRowColours = kFirstEffectValue;
inline constexpr std::uint32_t kEffectCyclingRows = kFirstEffectValue + 1;
inline constexpr std::uint32_t kEffectCycle = kFirstEffectValue + 2;
inline constexpr std::uint32_t kEffectColumnRainbow = kFirstEffectValue + 3;

// Steps of the colour cycle index, after which the painter starts it again.
inline constexpr int kPaletteCycleSteps = 5;
inline constexpr int kRgbCycleSteps = 26;

// What all drawing reads besides the character itself. The painter owns the cycle index.
struct LedState {
    int protocol = 1;
    Zoom zoom;
    int colourCycleIndex = 0;
};

struct LedCharacter {
    int code = 0;
    int colourCode = 0;             // palette profiles
    std::uint32_t colourValue = 0;  // RGB profiles: a colour as stored (0x00BBGGRR) or an effect
    int slot = 1;
    int aspect = kNormal;
    bool selected = false;
};

// Draws one character with its origin at pixel (x, y). A slot, aspect or colour outside its
// table draws no dots.
void drawCharacter(Canvas& canvas, const Fonts& fonts, const LedState& led, const LedCharacter& c,
                   int x, int y);

// The y just below the last dot row of a character of `slot` drawn at y.
int characterBottom(const LedState& led, int slot, int y);

// The screen colour of a stored RGB colour, with the brighter stand-ins the screen shows for
// the sign's dim colours.
Colour screenColour(std::uint32_t stored);

void fillSquare(Canvas& canvas, int x, int y, int size, Colour colour);
// The whole bitmap at (x, y), its size times `factor`.
void drawBitmapScaled(Canvas& canvas, int resource, int x, int y, double factor);
// A picture stretched across the sign's width (`xres` columns at `factor`).
void drawPictureAtSignWidth(Canvas& canvas, int resource, int x, int y, double factor, int xres);

}  // namespace signcast
