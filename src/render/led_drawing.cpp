/*
 * Paints one character of the message as LED dots, with its colour, aspect and selection
 * background. drawCharacter checks slot and aspect, lets colourOf gather what is constant for the
 * character and lower it on RGB signs, paints the selection, and then hands over to drawWideLetter
 * or drawGlyph. Both ask dotColour about each lit cell, so the colour rules sit in one place, and
 * dark cells are not painted. The cycle index that drives moving colours comes in through
 * LedState; nothing is kept between calls.
 */
#include "render/led_drawing.h"

#include <algorithm>
#include <array>
#include <span>

namespace signcast {
namespace {

constexpr Colour kRed = 0xFF0000;
constexpr Colour kGreen = 0x00FF00;
constexpr Colour kDimRed = 0xBB0000;

// Indexed by colour code, and its size is the limit that hasColour checks. The row gradient, code
// 8, is worked out row by row in dotColour and does not read its zero here.
constexpr std::array<Colour, 12> kCodeColours{0xFF0000, 0xDD0000, 0x00FF00, 0x00DD00,
                                              0xFFDD00, 0xFFA500, 0xFF6600, 0xFF8800,
                                              0,        0,        0,        0xFFFFFF};
constexpr std::array<Colour, 5> kGradient5{0xFF0000, 0xFF6600, 0xFFA500, 0xFFDD00, 0x00FF00};
constexpr std::array<Colour, 7> kGradient7{0xDD0000, 0xFF0000, 0xFF6600, 0xFFA500,
                                           0xFFDD00, 0x00FF00, 0x00DD00};
constexpr std::array<Colour, 7> kRainbowTable{0x00FF00, 0x00FF00, 0x00DD00, 0xFF0000,
                                              0xFF0000, 0xFFDD00, 0xFFDD00};
constexpr std::array<Colour, kPaletteCycleSteps> kCycle{0xFF0000, 0xFF6600, 0xFFA500, 0xFFDD00,
                                                        0x00FF00};
constexpr Colour kCycleFirstOnEightLines = 0xFFA500;

constexpr std::array<Colour, 7> kColumnRainbow{0xFF0000, 0xFF8000, 0xFFFF00, 0x00FF00,
                                               0x0000FF, 0x8000FF, 0xFF00FF};
// Bands of 2, 3 and 4 rows whose colours change places from set to set. The fixed row effect uses
// the first set, the cycling one steps through all three.
constexpr std::array<std::array<Colour, 9>, 3> kRowSets{{
    {0xFF0000, 0xFF0000, 0xFFDD00, 0xFFDD00, 0xFFDD00, 0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF},
    {0xFFDD00, 0xFFDD00, 0x0000FF, 0x0000FF, 0x0000FF, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000},
    {0x0000FF, 0x0000FF, 0xFF0000, 0xFF0000, 0xFF0000, 0xFFDD00, 0xFFDD00, 0xFFDD00, 0xFFDD00},
}};
constexpr std::array<Colour, kRgbCycleSteps> kRgbCycle{
    0xFF0000, 0xBB0000, 0x00FF00, 0x00BB00, 0xFF6600, 0xFF8800, 0xF04000, 0xFFFF00, 0x0000FF,
    0x0000BB, 0x00FFFF, 0xCCFFFF, 0x4080FF, 0x40A0FF, 0xD000D0, 0xFF00FF, 0xFF80FF, 0x8000FF,
    0x8080FF, 0xFFC0E0, 0xFFE0FF, 0xD0E0FF, 0xFFFFFF, 0xA0A0A0, 0xFF0080, 0xFF0000};

struct Substitution {
    Colour stored;
    Colour drawn;
};
// The keys are colours after rgbFromStored, and the exchange happens once: 0x40FF00 is drawn as
// 0xFFFF00, although 0xFFFF00 is itself a key that leads to 0xFF6600.
constexpr std::array<Substitution, 21> kSubstitutions{{
    {0x400000, 0xBB0000}, {0x004000, 0x00BB00}, {0x404000, 0xFF8800}, {0xFF8000, 0xFF6600},
    {0x40FF00, 0xFFFF00}, {0xFFFF00, 0xFF6600}, {0x000040, 0x0000BB}, {0x400040, 0xFF80FF},
    {0xFF0040, 0xD000D0}, {0x004040, 0x40A0FF}, {0x404040, 0xA0A0A0}, {0xFF4040, 0xFF0080},
    {0x00FF40, 0xCCFFFF}, {0x40FF40, 0xFFFFFF}, {0xFFFF40, 0xFFC0E0}, {0x400080, 0x8000FF},
    {0x8000FF, 0xFF00FF}, {0x0040FF, 0x4080FF}, {0xFF40FF, 0x8080FF}, {0x40FFFF, 0xD0E0FF},
    {0xFFFFFF, 0xFFE0FF},
}};

// Entry i of a table, the last entry for rows past its end.
Colour clamped(std::span<const Colour> table, int i) {
    return table[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(table.size()) - 1))];
}
Colour wrapped(std::span<const Colour> table, int i) {
    const int n = static_cast<int>(table.size());
    return table[static_cast<std::size_t>((i % n + n) % n)];
}

// The row gradient of colour code 8 for a slot's cell height.
Colour rowGradient(int cellRows, int row) {
    // Short cells step through a table row by row, taller ones have three bands of about a third:
    // rows 0 to 2, 3 to 6 and 7 to 9 in a 10-row cell, 8 rows each in a 24-row cell.
    if (cellRows < 7) return clamped(kGradient5, row);
    if (cellRows <= 8) return clamped(kGradient7, row);
    if (cellRows <= 10) return row <= 2 ? kRed : row <= 6 ? 0xFFDD00 : kGreen;
    if (cellRows <= 16) return row <= 4 ? kRed : row <= 10 ? 0xFFDD00 : kGreen;
    return row <= 7 ? kRed : row <= 15 ? 0xFFDD00 : kGreen;
}

// How the main dot of a lit cell takes its colour: plain glyphs follow the tables; the Shadow
// aspect and the wide letter set use simpler row rules.
enum class DotRule { Plain, Shadow, WideLetter };

// Everything about a character's colour that does not change from dot to dot.
struct CharacterColour {
    // Decides which fields count: value and screen when set, code when clear.
    bool rgb = false;
    int code = 0;
    std::uint32_t value = 0;  // RGB: the stored colour or effect value
    Colour screen = 0;        // RGB: the substituted colour
    int cycleIndex = 0;
    bool eightLineCycle = false;
    int cellRows = 0;
    int x = 0;
};

bool hasColour(const CharacterColour& c) {
    // An unknown code must be stopped here, since dotColour would index kCodeColours with it
    // unchecked. On RGB signs each value leads to a colour.
    return c.rgb || (c.code >= 0 && c.code < static_cast<int>(kCodeColours.size()));
}

// The colour of the main dot of a lit cell; the character must have a colour.
Colour dotColour(const CharacterColour& c, DotRule rule, int row, int column) {
    if (c.rgb) {
        // A 5-row cell takes every second entry: rows 0 to 4 read entries 0, 2, 4, 6 and 8 and so
        // still pass through all three bands.
        const int entry = rule == DotRule::Plain && c.cellRows < 7 ? 2 * row : row;
        // Effects and colours share one number, so the effect values are matched first and
        // anything else is drawn as a colour.
        switch (c.value) {
            case kEffectColumnRainbow:
                return wrapped(kColumnRainbow, column);
            case kEffectRowColours:
                return clamped(kRowSets[0], entry);
            case kEffectCyclingRows:
                return clamped(kRowSets[static_cast<std::size_t>(((c.cycleIndex % 3) + 3) % 3)],
                               entry);
            case kEffectCycle:
                return wrapped(kRgbCycle, c.cycleIndex);
            default:
                return c.screen;
        }
    }
    switch (c.code) {
        case kRowGradient:
            return rule == DotRule::Plain ? rowGradient(c.cellRows, row) : clamped(kGradient7, row);
        case kRainbow:
            if (rule == DotRule::Shadow) return clamped(kGradient7, row);
            // x is the character's left pixel, so all its columns share one shift: at x 10, row 0
            // reads entry 30 % 7 = 2.
            return wrapped(kRainbowTable, row + 3 * c.x);
        case kColourCycle: {
            if (rule == DotRule::Shadow) return clamped(kGradient7, row);
            const int i =
                ((c.cycleIndex % kPaletteCycleSteps) + kPaletteCycleSteps) % kPaletteCycleSteps;
            return i == 0 && c.eightLineCycle ? kCycleFirstOnEightLines
                                              : kCycle[static_cast<std::size_t>(i)];
        }
        default:
            return kCodeColours[static_cast<std::size_t>(c.code)];
    }
}

Colour shadowColour(const CharacterColour& c) {
    // Dots drawn in either of the two reds get a green shadow, as do values below 12; the rest get
    // a red one. The test looks at the substituted colour, so one that turns into 0xBB0000 counts
    // as red.
    if (c.rgb) return c.value < 12 || c.screen == kRed || c.screen == kDimRed ? kGreen : kRed;
    return c.code <= 1 || (c.code >= kRowGradient && c.code <= kColourCycle) ? kGreen : kRed;
}

}  // namespace

Zoom zoomFor(int level) {
    // At 100 % a dot of 4 pixels sits in a pitch of 6. The pitch is 6 times the scale except at 75
    // %, where 4.5 becomes 4, so lengths built from it are shorter there than scaled ones: 10
    // columns take 40 pixels, not 45.
    static constexpr std::array<Zoom, kZoomLevels> kLevels{{{0, 2, 3, 0.5},
                                                            {1, 3, 4, 0.75},
                                                            {2, 4, 6, 1.0},
                                                            {3, 6, 9, 1.5},
                                                            {4, 8, 12, 2.0},
                                                            {5, 12, 18, 3.0},
                                                            {6, 16, 24, 4.0},
                                                            {7, 24, 36, 6.0}}};
    return level >= 0 && level < kZoomLevels ? kLevels[static_cast<std::size_t>(level)]
                                             : kLevels[kZoom100];
}

std::string zoomText(int level) {
    const int percent = static_cast<int>(zoomFor(level).scale * 100);
    std::string text = std::to_string(percent) + " %";
    // Two-digit percentages get a leading blank to match the length of the three-digit ones.
    return percent < 100 ? " " + text : text;
}

Colour screenColour(std::uint32_t stored) {
    const Colour colour = rgbFromStored(stored);
    for (const Substitution& s : kSubstitutions)
        if (s.stored == colour) return s.drawn;
    return colour;
}

void fillSquare(Canvas& canvas, int x, int y, int size, Colour colour) {
    canvas.fillRect({x, y, x + size, y + size}, colour);
}

void drawBitmapScaled(Canvas& canvas, int resource, int x, int y, double factor) {
    const Size size = canvas.bitmapSize(resource);
    canvas.drawBitmap(
        resource, {x, y, x + scaled(size.width, factor), y + scaled(size.height, factor)}, 0, 0);
}

void drawPictureAtSignWidth(Canvas& canvas, int resource, int x, int y, double factor, int xres) {
    const Size size = canvas.bitmapSize(resource);
    // The pictures carry a one-column, three-row frame that the sign does not show.
    canvas.drawBitmap(
        resource, {x, y, x + scaled(xres * 6, factor), y + scaled(size.height, factor)}, -1, -3);
}

namespace {

// How much lower a character sits on RGB signs: the small font most, as the sign centres it in
// its taller rows.
int rgbDrop(const Zoom& zoom, int slot) {
    static constexpr std::array<int, 3> kSmallDrop{6, 11, 15};
    static constexpr std::array<int, 3> kDrop{0, 3, 4};
    // Up to 100 % the tables hold the pixels themselves and the factor is 1. Above that the last
    // entry is scaled, so kSlot5 drops by 15 * 2 = 30 at 200 %.
    const auto level = static_cast<std::size_t>(std::clamp(zoom.level, 0, kZoom100));
    // Above 100 % the drops grow with the dots.
    return scaled(slot == kSlot5 ? kSmallDrop[level] : kDrop[level], std::max(1.0, zoom.scale));
}

// The character's colour, and on RGB signs the drop of its top row.
CharacterColour colourOf(const LedState& led, const LedCharacter& character, int x, int& y) {
    CharacterColour colour;
    colour.rgb = led.protocol >= 4;
    colour.code = character.colourCode;
    colour.cycleIndex = led.colourCycleIndex;
    colour.eightLineCycle = isEightLineProtocol(led.protocol);
    colour.cellRows = cellHeight(character.slot);
    colour.x = x;
    if (colour.rgb) {
        colour.value = character.colourValue & 0xFFFFFFu;
        colour.screen = screenColour(colour.value);
        // y is drawCharacter's own variable, so the selection background and the dots both start
        // from the lowered row.
        y += rgbDrop(led.zoom, character.slot);
    }
    return colour;
}

// The selection background behind a character `width` dot columns wide.
void drawSelection(Canvas& canvas, const Zoom& zoom, const LedCharacter& character, int width,
                   bool wideLetter, int x, int y) {
    const double s = zoom.scale;
    int right = 0;
    // The right edge lies a little past the last dot: a Normal character of width 5 at 100 % has
    // its last dot end at x + 28 and the background at x + 32. The double-wide aspects reach 6
    // units past their columns.
    if (wideLetter)
        right = x + scaled(6 * width + 6 * s * s, s);
    else if (character.aspect == kNormal)
        right = x + width * zoom.pitch + 2;
    else if (character.aspect == kWide || character.aspect == kShadow)
        right = x + static_cast<int>(6 * width * s + 2);
    else
        right = x + scaled(6 * width + 6 * s, s);
    canvas.fillRect({x - 4, y - 1, right, y + 2 + scaled(6 * selectionHeight(character.slot), s)},
                    kSelectionColour);
}

void drawWideLetter(Canvas& canvas, const Zoom& zoom, const LedCharacter& character,
                    const CharacterColour& colour, int width, int x, int y) {
    const int rows = wideLetterRows(character.slot);
    for (int r = 0; r < rows; ++r) {
        for (int j = 0; j < width; ++j) {
            if (!wideLetterLit(character.slot, character.code, character.aspect, r, j)) continue;
            // The doubled bitmaps are already widened, so each bitmap column makes one dot and
            // drawLitCell is not needed.
            fillSquare(canvas, x + j * zoom.pitch, y + 2 + r * zoom.pitch, zoom.dotSize,
                       dotColour(colour, DotRule::WideLetter, r, j));
        }
    }
}

// The dots that one lit glyph column j makes in the character's aspect.
void drawLitCell(Canvas& canvas, const Zoom& zoom, int aspect, int x, int top, int j, Colour dot,
                 Colour shadow) {
    const int p = zoom.pitch;
    switch (aspect) {
        case kNormal:
            fillSquare(canvas, x + j * p, top, zoom.dotSize, dot);
            break;
        case kWide:
            fillSquare(canvas, x + j * p, top, zoom.dotSize, dot);
            fillSquare(canvas, x + (j + 1) * p, top, zoom.dotSize, dot);
            break;
        case kDoubleWide:
        case kWideDoubleWide: {
            // Column j starts at dot 2j. The third dot of Wide double wide falls on the next
            // column's first, so b columns cover 2b + 1 dots.
            const int dots = aspect == kDoubleWide ? 2 : 3;
            for (int d = 0; d < dots; ++d)
                fillSquare(canvas, x + (2 * j + d) * p, top, zoom.dotSize, dot);
            break;
        }
        case kShadow:
            // The shadow goes first and drawGlyph runs left to right, so a lit neighbour covers
            // it: columns 1 and 2 lit leave a shadow only in column 3.
            fillSquare(canvas, x + (j + 1) * p, top, zoom.dotSize, shadow);
            fillSquare(canvas, x + j * p, top, zoom.dotSize, dot);
            break;
    }
}

void drawGlyph(Canvas& canvas, const Fonts& fonts, const Zoom& zoom, const LedCharacter& character,
               const CharacterColour& colour, int glyph, int x, int y) {
    const auto& rows =
        fonts.glyphs
            .rows[static_cast<std::size_t>(character.slot)][static_cast<std::size_t>(glyph)];
    // The loop runs over the Normal width because the aspects widen the dots, not the bitmap. That
    // width can exceed the 16 bits of a row, as 77 does for glyph 220, hence the cap.
    const int base = std::min(fonts.widths.width(character.slot, glyph, kNormal), kCellColumns);
    const DotRule rule = character.aspect == kShadow ? DotRule::Shadow : DotRule::Plain;
    const Colour shadow = shadowColour(colour);
    for (int r = 0; r < colour.cellRows; ++r) {
        const unsigned bits = rows[static_cast<std::size_t>(r)];
        const int top = y + 2 + r * zoom.pitch;
        for (int j = 0; j < base; ++j) {
            if (!(bits >> j & 1u)) continue;
            drawLitCell(canvas, zoom, character.aspect, x, top, j, dotColour(colour, rule, r, j),
                        shadow);
        }
    }
}

}  // namespace

int characterBottom(const LedState& led, int slot, int y) {
    // Must add the same drop and the same 2 pixels as the drawing does. A 7-row slot at 100 % ends
    // at y + 2 + 36 + 4 = y + 42, or y + 46 on an RGB sign.
    const int drop = led.protocol >= 4 ? rgbDrop(led.zoom, slot) : 0;
    return y + drop + 2 + (cellHeight(slot) - 1) * led.zoom.pitch + led.zoom.dotSize;
}

void drawCharacter(Canvas& canvas, const Fonts& fonts, const LedState& led,
                   const LedCharacter& character, int x, int y) {
    // Must stay ahead of the rest, because drawGlyph indexes the glyph rows with the slot
    // unchecked.
    if (!isFontSlot(character.slot) || character.aspect < 0 || character.aspect >= kAspects) return;
    const CharacterColour colour = colourOf(led, character, x, y);
    const int glyph = glyphIndex(character.code);
    const bool wideLetter =
        usesWideLetter(led.protocol, character.slot, character.aspect, character.code);
    const int width = fonts.widths.width(character.slot, glyph, character.aspect);
    if (character.selected) drawSelection(canvas, led.zoom, character, width, wideLetter, x, y);
    // Comes after the selection, so a character with an unknown colour code still shows as
    // selected.
    if (!hasColour(colour)) return;
    // The glyph test in the second branch turns away codes from 288 up, for which glyphIndex runs
    // past the 256 glyphs.
    if (wideLetter)
        drawWideLetter(canvas, led.zoom, character, colour, width, x, y);
    else if (glyph >= 0 && glyph < kGlyphs)
        drawGlyph(canvas, fonts, led.zoom, character, colour, glyph, x, y);
}

}  // namespace signcast
