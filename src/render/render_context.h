#pragma once

// The layout constants of the edit surface and what the line-wrap pass, the painters and the hit
// test read besides the message buffer.

#include "render/fonts.h"
#include "render/led_drawing.h"
#include "settings/settings.h"
#include "store/message_buffer.h"
#include "store/pages.h"
#include "texts/reports.h"

namespace signcast {

// Layout units: one LED column is 6 units; a length of u units is scaled(u, zoom scale) pixels.
struct Layout {
    int textWidth = 0;  // of the sign
    int viewWidth = 0;
    int lineBandHeight = 56;
    int pageBandHeight = 60;
    int linePitch = 60;
    int firstLineTop = 8;
};

// The constants fixed at start-up from the profile.
Layout layoutFor(const Settings& settings);
// The line spacing follows the number of lines the text shows: after every header line count
// and when header mode is entered or left.
void recomputeSpacing(Layout& layout, const Settings& settings, const MessageBuffer& buffer);

// The owner keeps `layout` and `zoom` current; the rest is fixed for the run.
struct RenderContext {
    const Settings& settings;
    const Fonts& fonts;
    const Samples& samples;
    Reports& reports;
    Layout layout;
    Zoom zoom;

    // The widest a line may measure, in layout units.
    int lineLimit() const { return layout.textWidth + 16; }
};

// Layout units of the gap after character `code` in an aspect.
int gapUnits(int code, int aspect);
// Layout units of character `code` in a slot and aspect: the glyph width plus the gap after it.
int widthUnits(const Fonts& fonts, int code, int slot, int aspect);

}  // namespace signcast
