/*
 * Copies the attributes found in the buffer into the current attributes and the palette state,
 * then tells the windows to read them. refreshFromCaret does this for the caret's place;
 * refreshAfterLoad builds on it and adds what belongs to the whole message. The current attributes
 * are more than display, since the next character typed is stored with them.
 */
#include "editing/palette_state.h"

#include <algorithm>
#include <array>

#include "editing/control_numbers.h"

namespace signcast {
namespace {

// Slots 0 to 4 are their own size codes, while 5, 6 and 7 are the fancy forms of sizes 1, 3 and 4.
constexpr std::array<int, 10> kSizeOfSlot{0, 1, 2, 3, 4, 1, 3, 4, 8, 9};
constexpr std::uint32_t kRgbRed = 0x0000FF;  // #FF0000 as stored

}  // namespace

int sizeCodeOfSlot(int slot) {
    return isFontSlot(slot) ? kSizeOfSlot[static_cast<std::size_t>(slot)] : 1;
}

// A size without a fancy slot comes back unchanged, so size 2 gives slot 2.
int fancySlotOfSize(int size) {
    switch (size) {
        case 1:
            return 5;
        case 3:
            return 6;
        case 4:
            return 7;
        case 8:
            return 9;
        default:
            return size;
    }
}

void showHeaderIcon(EditorContext& context, bool hasHeader) {
    context.palette.headerIcon = hasHeader ? kIconHeaderPresent : kIconNoHeader;
    context.ui().paletteStateChanged();
}

void showJustification(EditorContext& context) {
    context.palette.justifyLeft = context.buffer.current.justify == 1;
    context.ui().paletteStateChanged();
}

void refreshFromCaret(EditorContext& context) {
    MessageBuffer& buffer = context.buffer;
    CurrentAttributes& c = buffer.current;
    // Caret 5 reads position 4, and caret 0 reads position 0. The upper bound is that of the
    // arrays, not of the text.
    const int p = std::clamp(buffer.caret - 1, 0, kPositions - 1);
    const auto i = static_cast<std::size_t>(p);
    const std::uint32_t colour = buffer.colourAt(p);
    if (buffer.isRgb()) {
        // The flash field keeps the bit itself rather than a yes or no, because storeCharacter
        // adds it to the colour.
        c.flash = colour & kRgbFlashBit;
        c.rgb = colour & 0xFFFFFF;
        if (buffer.text.chars[i] == kAnimationPlaceholder ||
            buffer.text.objectMarks[i] == ObjectMark::Animation)
            c.rgb = kRgbRed;
    } else {
        c.colour = static_cast<int>(colour & 0x7F);
        c.flash = colour & kFlashBit;
    }
    c.aspect = buffer.text.aspects[i];
    c.fontSlot = buffer.text.fontSlots[i];
    // The alignment is the caret's own line's, which the buttons apply to.
    c.justify = justificationAt(buffer, std::clamp(buffer.caret, 0, buffer.length));
    c.fontSize = sizeCodeOfSlot(c.fontSlot);

    PaletteState& palette = context.palette;
    palette.fontSizeValue = c.fontSize;
    // The list is off for two caret places behind a placeholder: one at position 4 disables it at
    // carets 5 and 6. Testing p == 0 first avoids reading position -1.
    palette.modeListEnabled = buffer.text.chars[i] != kAnimationPlaceholder &&
                              (p == 0 || buffer.text.chars[i - 1] != kAnimationPlaceholder);
    palette.flashIcon = c.flash != 0 ? kIconFlashOn : kIconFlashOff;
    palette.justifyLeft = c.justify == 1;
    context.ui().paletteStateChanged();
}

void refreshAfterLoad(EditorContext& context, Refresh kind) {
    MessageBuffer& buffer = context.buffer;
    if (kind == Refresh::Full) {
        context.surface.scrollPosition = 0;
        buffer.caret = 0;
        // The caret is already 0, so this reads the first character. An empty text has none, and
        // the current colour and font carry over.
        if (buffer.length > 0) refreshFromCaret(context);
        buffer.current.justify = justificationAt(buffer, 0);
        context.palette.justifyLeft = buffer.current.justify == 1;
    }
    invalidateSurface(context);
    buffer.caret = buffer.selAnchor = buffer.selEnd = 0;
    noteMessageSet(context);

    PaletteState& palette = context.palette;
    palette.onOffIcon = buffer.messageIsOff() ? kIconMessageOff : kIconMessageOn;
    palette.headerButtonEnabled = context.settings.headerAllowed();
    if (palette.headerButtonEnabled)
        palette.headerIcon = context.files.headerLength(buffer.currentMessage) > 0
                                 ? kIconHeaderPresent
                                 : kIconNoHeader;

    if (kind == Refresh::Full) {
        // Typing goes on with what the lists show: the first page's mode and speed.
        buffer.current.mode = palette.modeValue = modeAt(buffer, 0);
        buffer.current.speed = palette.speedValue = speedAt(buffer, 0);
        rewrap(context);
    }
    context.ui().paletteStateChanged();
}

}  // namespace signcast
