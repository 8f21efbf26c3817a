/*
 * Draws the letters A, B and C from left to right with the current attributes, moving the colour
 * cycle on one step between letters.
 */
#include "render/sample_window.h"

namespace signcast {

Size sampleWindowSize(const Settings& settings) {
    return {settings.eightLineSign() ? 110 : 160, 50};
}

void paintSample(Canvas& canvas, const Fonts& fonts, const Settings& settings, Zoom zoom,
                 const CurrentAttributes& current) {
    const Size size = sampleWindowSize(settings);
    canvas.fillRect({0, 0, size.width, size.height}, 0x000000);

    // The sample starts its colour cycle at the third step.
    LedState led{settings.protocol, zoom, 2};
    // The cut to a whole number sorts the zoom scales: 0.5 gives 2 and y 23, 0.75 gives 3 and y
    // 13, and 1 gives 4 and y 0.
    const int scaledFour = static_cast<int>(4 * zoom.scale);
    const int y = scaledFour == 2 ? 23 : scaledFour == 3 ? 13 : 0;
    LedCharacter c;
    c.code = 'A';
    c.colourCode = current.colour;
    c.colourValue = current.rgb;
    c.slot = current.fontSlot;
    c.aspect = current.aspect;
    drawCharacter(canvas, fonts, led, c, 2, y);
    ++led.colourCycleIndex;

    // B and C are placed by widths looked up for the aspect, so one out of range leaves the A
    // alone.
    if (current.aspect < 0 || current.aspect >= kAspects) return;
    const int wa = fonts.widths.width(current.fontSlot, glyphIndex('A'), current.aspect);
    const int wb = fonts.widths.width(current.fontSlot, glyphIndex('B'), current.aspect);
    const int p = zoom.pitch;
    const int gap = gapColumns(current.aspect);
    // Columns times pitch plus the left margin of 2: widths of 5, a gap of 1 and a pitch of 4 put
    // B at 26 and C at 50.
    const int xb = (wa + gap) * p + 2;
    const int xc = (wa + wb + 2 * gap) * p + 2;
    c.code = 'B';
    drawCharacter(canvas, fonts, led, c, xb, y);
    ++led.colourCycleIndex;
    c.code = 'C';
    drawCharacter(canvas, fonts, led, c, xc, y);
}

}  // namespace signcast
