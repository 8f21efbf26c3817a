#include "editing/palette_state.h"

#include <algorithm>
#include <array>

#include "editing/control_numbers.h"

namespace signcast {
namespace {

constexpr std::array<int, 10> kSizeOfSlot{0, 1, 2, 3, 4, 1, 3, 4, 8, 9};
constexpr std::uint32_t kRgbRed = 0x0000FF;  // #FF0000 as stored

}  // namespace

int sizeCodeOfSlot(int slot) {
    return isFontSlot(slot) ? kSizeOfSlot[static_cast<std::size_t>(slot)] : 1;
}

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

void showHeaderIcon(EditorState& state, bool hasHeader) {
    state.palette.headerIcon = hasHeader ? kIconHeaderPresent : kIconNoHeader;
    state.ui().paletteStateChanged();
}

void showJustification(EditorState& state) {
    state.palette.justifyLeft = state.buffer.current.justify == 1;
    state.ui().paletteStateChanged();
}

void refreshFromCaret(EditorState& state) {
    MessageBuffer& b = state.buffer;
    CurrentAttributes& c = b.current;
    const int p = std::clamp(b.caret - 1, 0, kPositions - 1);
    const auto i = static_cast<std::size_t>(p);
    const std::uint32_t colour = b.colourAt(p);
    if (b.isRgb()) {
        c.flash = colour & kRgbFlashBit;
        c.rgb = colour & 0xFFFFFF;
        if (b.text.chars[i] == kAnimationPlaceholder ||
            b.text.objectMarks[i] == ObjectMark::Animation)
            c.rgb = kRgbRed;
    } else {
        c.colour = static_cast<int>(colour & 0x7F);
        c.flash = colour & kFlashBit;
    }
    c.aspect = b.text.aspects[i];
    c.fontSlot = b.text.fontSlots[i];
    // The alignment is the caret's own line's, which the buttons apply to.
    c.justify = justificationAt(b, std::clamp(b.caret, 0, b.length));
    c.fontSize = sizeCodeOfSlot(c.fontSlot);

    PaletteState& palette = state.palette;
    palette.fontSizeValue = c.fontSize;
    palette.modeListEnabled = b.text.chars[i] != kAnimationPlaceholder &&
                              (p == 0 || b.text.chars[i - 1] != kAnimationPlaceholder);
    palette.flashIcon = c.flash != 0 ? kIconFlashOn : kIconFlashOff;
    palette.justifyLeft = c.justify == 1;
    state.ui().paletteStateChanged();
}

void refreshAfterLoad(EditorState& state, Refresh kind) {
    MessageBuffer& b = state.buffer;
    if (kind == Refresh::Full) {
        state.surface.scrollPosition = 0;
        b.caret = 0;
        if (b.length > 0) refreshFromCaret(state);
        b.current.justify = justificationAt(b, 0);
        state.palette.justifyLeft = b.current.justify == 1;
    }
    invalidateSurface(state);
    b.caret = b.selAnchor = b.selEnd = 0;
    noteMessageSet(state);

    PaletteState& palette = state.palette;
    palette.onOffIcon = b.messageIsOff() ? kIconMessageOff : kIconMessageOn;
    palette.headerButtonEnabled = state.settings.headerAllowed();
    if (palette.headerButtonEnabled)
        palette.headerIcon =
            state.files.headerLength(b.currentMessage) > 0 ? kIconHeaderPresent : kIconNoHeader;

    if (kind == Refresh::Full) {
        // Typing goes on with what the lists show: the first page's mode and speed.
        b.current.mode = palette.modeValue = modeAt(b, 0);
        b.current.speed = palette.speedValue = speedAt(b, 0);
        rewrap(state);
    }
    state.ui().paletteStateChanged();
}

}  // namespace signcast
