/*
 * Works out the measures of the edit surface in layout units: the start-up layout from the sign's
 * size, the line spacing from the text, and a character's advance from its glyph and gap.
 */
#include "render/render_context.h"

namespace signcast {

Layout layoutFor(const Settings& settings) {
    Layout layout;
    const int x = settings.xres;
    const int y = settings.yres;
    layout.textWidth = 6 * x + 1;
    layout.viewWidth = 6 * x + 10;
    if (settings.eightLineSign()) {
        layout.lineBandHeight = 56;
        layout.pageBandHeight = 0;
        layout.linePitch = 50;
        layout.firstLineTop = 6;
        return layout;
    }
    layout.lineBandHeight = y > 20 ? 150 : y > 8 ? 100 : 56;
    layout.pageBandHeight = y > 20 ? 150 : y > 8 ? 100 : 60;
    layout.linePitch = y > 8 ? 44 : 60;
    layout.firstLineTop = 8;
    return layout;
}

void recomputeSpacing(Layout& layout, const Settings& settings, const MessageBuffer& buffer) {
    // Only the three spacing fields are replaced; the widths and the first line's top stay as
    // layoutFor set them.
    const LineSpacing spacing = lineSpacing(settings, buffer);
    layout.lineBandHeight = spacing.lineBandHeight;
    layout.pageBandHeight = spacing.pageBandHeight;
    layout.linePitch = spacing.linePitch;
}

int gapUnits(int code, int aspect) {
    // The empty glyph gets a single unit, a sixth of an LED column, whatever the aspect.
    if (glyphIndex(code) == kEmptyGlyph) return 1;
    return 6 * gapColumns(aspect);
}

int widthUnits(const Fonts& fonts, int code, int slot, int aspect) {
    return gapUnits(code, aspect) + 6 * fonts.widths.width(slot, glyphIndex(code), aspect);
}

}  // namespace signcast
