#include "editing/attribute_commands.h"

#include <algorithm>

#include "editing/control_numbers.h"
#include "editing/key_commands.h"
#include "editing/palette_state.h"
#include "render/edit_surface_input.h"

namespace signcast {
namespace {

// Page and line commands apply at every position after the selection's start through its end,
// and at the caret.
template <typename Apply>
void forPageCommandPositions(const MessageBuffer& buffer, Apply apply) {
    if (buffer.selAnchor != buffer.selEnd) {
        const TextRange s = selectionRange(buffer);
        for (int p = s.low + 1; p <= s.high; ++p) apply(p);
    }
    apply(std::clamp(buffer.caret, 0, buffer.length));
}

// An object goes in whole or not at all: it is refused unless every position it adds fits.
bool fits(const MessageBuffer& buffer, int more) { return buffer.length + more <= kMaxTypedLength; }

// What typing a time or date object adds: its sample, the space that parts it from an object
// right after the caret and, for a time right after a time, the space in front.
int objectPositions(const EditorState& state, const std::string& sample, ObjectMark mark) {
    const MessageBuffer& buffer = state.buffer;
    const bool afterTime =
        mark == ObjectMark::Time && buffer.markAt(buffer.caret - 1) == ObjectMark::Time;
    return static_cast<int>(sample.size()) + (afterTime ? 1 : 0) +
           (separatesFromObject(state, mark) ? 1 : 0);
}

bool isSizeCode(int size) { return (size >= 0 && size <= 4) || size == 8; }

void typeObject(EditorState& state, std::string_view sample, ObjectMark mark) {
    for (char c : sample) dispatchKey(state, static_cast<std::uint8_t>(c), mark, Redraw::No);
}

// Hard breaks that put an animation on a page of its own: none at the start of a first line,
// two elsewhere on a first line, one on a second line.
int pageBreaksBefore(const MessageBuffer& buffer) {
    const bool lineStart = buffer.caret == 0 || buffer.charAt(buffer.caret - 1) == kHardBreak;
    const bool firstLine = breakCountBefore(buffer, buffer.caret) % 2 == 0;
    return firstLine ? (lineStart ? 0 : 2) : 1;
}

void typePageBreaks(EditorState& state, ObjectMark mark) {
    const int breaks = pageBreaksBefore(state.buffer);
    for (int i = 0; i < breaks; ++i) dispatchKey(state, kHardBreak, mark, Redraw::No);
}

// What inserting an animation adds: the placeholder, with the break the wrap puts in front of it
// after other text on its line; or on the two-line layout also the breaks that give it a page
// (two after it, as it then starts a first line).
int animationPositions(const EditorState& state) {
    const MessageBuffer& buffer = state.buffer;
    if (!twoLineAnimationLayout(state.settings, buffer))
        return buffer.caret == 0 || isLineBreak(buffer.charAt(buffer.caret - 1)) ? 1 : 2;
    return 1 + pageBreaksBefore(buffer) + 2;
}

void redrawAfterInsert(EditorState& state) {
    rewrap(state);
    invalidateSurface(state);
}

// The sign shows a time or date object in the attributes of its first character: a range that
// takes part of one takes all of it.
TextRange wholeObjects(const EditorState& state, TextRange r) {
    const MessageBuffer& buffer = state.buffer;
    if (r.low == r.high) return r;
    while (r.low > 0 && insideObject(buffer, state.samples, r.low)) --r.low;
    while (r.high < buffer.length && insideObject(buffer, state.samples, r.high)) ++r.high;
    return r;
}

}  // namespace

TextRange characterRange(const EditorState& state) {
    const MessageBuffer& buffer = state.buffer;
    TextRange r = selectionRange(buffer);
    if (r.low < r.high && buffer.charAt(r.low - 1) == kHardBreak) --r.low;
    return wholeObjects(state, r);
}

void applyColour(EditorState& state) {
    MessageBuffer& buffer = state.buffer;
    snapshot(state);
    const TextRange r = characterRange(state);
    for (int p = r.low; p < r.high; ++p) {
        const std::uint32_t old = buffer.colourAt(p);
        if (buffer.isRgb())
            buffer.setColourAt(p, (old & kRgbFlashBit) | (buffer.current.rgb & 0xFFFFFF));
        else
            buffer.setColourAt(
                p, (old & kFlashBit) | static_cast<std::uint32_t>(buffer.current.colour & 0x7F));
    }
    invalidateSurface(state);
    state.ui().paletteStateChanged();
}

void toggleFlash(EditorState& state) {
    MessageBuffer& buffer = state.buffer;
    const std::uint32_t bit = buffer.isRgb() ? kRgbFlashBit : kFlashBit;
    buffer.current.flash = buffer.current.flash == 0 ? bit : 0;
    state.palette.flashIcon = buffer.current.flash != 0 ? kIconFlashOn : kIconFlashOff;
    snapshot(state);
    TextRange r = characterRange(state);
    if (r.low == r.high && buffer.caret > 0 && buffer.caret <= buffer.length)
        r = wholeObjects(state, {buffer.caret - 1, buffer.caret});
    for (int p = r.low; p < r.high; ++p)
        buffer.setColourAt(p, (buffer.colourAt(p) & ~bit) | buffer.current.flash);
    invalidateSurface(state);
    state.ui().paletteStateChanged();
}

void applyFontAndAspect(EditorState& state, TextRange range) {
    MessageBuffer& buffer = state.buffer;
    snapshot(state);
    const CurrentAttributes& c = buffer.current;
    for (int p = std::max(range.low, 0); p < std::min(range.high, buffer.length); ++p) {
        const auto i = static_cast<std::size_t>(p);
        buffer.text.aspects[i] = static_cast<std::uint8_t>(c.aspect);
        buffer.text.fontSlots[i] = static_cast<std::uint8_t>(c.fontSlot);
        std::uint8_t& ch = buffer.text.chars[i];
        if (c.fontSlot == 0 && ch > 96 && (ch < 252 || ch == kDeletesTwo))
            ch = static_cast<std::uint8_t>(ch - 32);
    }
    rewrap(state);
    invalidateSurface(state);
    state.ui().paletteStateChanged();
}

void chooseFontSize(EditorState& state, int size) {
    MessageBuffer& buffer = state.buffer;
    if (!isSizeCode(size)) return;
    const int before = buffer.current.fontSize;
    // The header's line and a message below a header are too low for the larger fonts.
    if ((buffer.headerMode || buffer.headerLines > 0) && size > 1) size = 1;
    buffer.current.fontSize = state.palette.fontSizeValue = size;
    buffer.current.fontSlot = size;
    state.ui().paletteStateChanged();
    if (size == before) return;
    if (size == 0) buffer.current.aspect = kNormal;
    applyFontAndAspect(state, characterRange(state));
}

void setZoom(EditorState& state, int index) {
    index = std::clamp(index, 0, kZoomLevels - 1);
    state.palette.zoomIndex = index;
    if (index == state.render.zoom.level) return;
    state.render.zoom = zoomFor(index);
    state.settings.zoom = index;
    rewrap(state);
    layOutSurface(state);
    scrollCommand(state.surface, ScrollCommand::LineUp, 0);
    invalidateSurface(state);
    state.ui().paletteStateChanged();
}

void chooseMode(EditorState& state, int mode) {
    if (mode < 0 || mode >= kModeCodes) return;
    MessageBuffer& buffer = state.buffer;
    const bool changed = mode != buffer.current.mode;
    buffer.current.mode = state.palette.modeValue = mode;
    if (changed) snapshot(state);
    forPageCommandPositions(buffer,
                            [&](int p) { applyMode(state.settings, buffer, p, ApplyFrom::User); });
    rewrap(state);
    if (changed) invalidateSurface(state);
}

void chooseSpeed(EditorState& state, int speed) {
    if (speed < 0 || speed >= kSpeedCodes) return;
    MessageBuffer& buffer = state.buffer;
    buffer.current.speed = state.palette.speedValue = speed;
    snapshot(state);
    forPageCommandPositions(buffer, [&](int p) { applySpeed(state.settings, buffer, p); });
}

void setJustification(EditorState& state, int justify) {
    MessageBuffer& buffer = state.buffer;
    buffer.current.justify = justify;
    showJustification(state);
    snapshot(state);
    forPageCommandPositions(buffer, [&](int p) { applyJustification(buffer, p); });
    invalidateSurface(state);
    rewrap(state);
}

void insertTime(EditorState& state) {
    MessageBuffer& buffer = state.buffer;
    const auto& sample = state.samples.time;
    if (!fits(buffer, objectPositions(state, sample, ObjectMark::Time))) return;
    UndoGroup group(state);
    // Two time objects side by side would read as one.
    if (buffer.markAt(buffer.caret - 1) == ObjectMark::Time)
        dispatchKey(state, ' ', ObjectMark::None, Redraw::No);
    typeObject(state, sample, ObjectMark::Time);
    redrawAfterInsert(state);
}

void insertDate(EditorState& state) {
    const auto& sample = state.samples.date;
    if (!fits(state.buffer, objectPositions(state, sample, ObjectMark::Date))) return;
    UndoGroup group(state);
    typeObject(state, sample, ObjectMark::Date);
    redrawAfterInsert(state);
}

void insertAnimation(EditorState& state, int entry) {
    MessageBuffer& buffer = state.buffer;
    if (!fits(buffer, animationPositions(state))) return;
    const char code = animationCode(state.settings, entry);
    UndoGroup group(state);
    const bool ownPage = twoLineAnimationLayout(state.settings, buffer);
    if (ownPage) typePageBreaks(state, ObjectMark::BreakBeforeAnimation);
    dispatchKey(state, kAnimationPlaceholder, ObjectMark::Animation, Redraw::No);
    const int placeholder = buffer.caret - 1;
    if (buffer.charAt(placeholder) == kAnimationPlaceholder) {
        buffer.text.objectCodes[static_cast<std::size_t>(placeholder)] =
            static_cast<std::uint8_t>(code);
        const int line = breakCountBefore(buffer, placeholder);
        if (line < kMessageOffEntry)
            buffer.lineTables.objectCodes[static_cast<std::size_t>(line)] =
                static_cast<std::uint8_t>(code);
        if (ownPage) typePageBreaks(state, ObjectMark::BreakAfterAnimation);
    }
    redrawAfterInsert(state);
}

void toggleMessageOff(EditorState& state) {
    std::uint8_t& off = state.buffer.lineTables.messageOff();
    off = off == 0 ? kMessageOff : 0;
    state.palette.onOffIcon = off == 0 ? kIconMessageOn : kIconMessageOff;
    state.ui().paletteStateChanged();
}

Switch enterHeaderMode(EditorState& state) {
    MessageBuffer& buffer = state.buffer;
    if (buffer.headerMode || !state.settings.headerAllowed()) return Switch::Done;
    if (state.files.saveMessage(buffer, buffer.currentMessage) == SaveStatus::Failed)
        return Switch::Failed;
    buffer.headerMode = true;
    loadEdited(state, buffer.currentMessage);
    startNewHistory(state);
    CurrentAttributes& c = buffer.current;
    state.headerFont = {c.fontSlot, c.fontSize, c.aspect};
    if (c.fontSize > 1 && c.fontSize != 5) c.fontSize = 1;
    state.palette.fontSizeValue = c.fontSize;
    c.fontSlot = c.fontSize;
    refreshAfterLoad(state, Refresh::Full);
    state.palette.onOffEnabled = false;
    state.ui().paletteStateChanged();
    return Switch::Done;
}

Switch leaveHeaderMode(EditorState& state) {
    MessageBuffer& buffer = state.buffer;
    if (!buffer.headerMode) return Switch::Done;
    if (saveEdited(state) == SaveStatus::Failed) return Switch::Failed;
    buffer.headerMode = false;
    loadEdited(state, buffer.currentMessage);
    invalidateSurface(state);
    if (buffer.headerLines > 0) {
        // The message below a header keeps to the 7-row size.
        RememberedFont f = state.headerFont;
        if (f.fontSize > 1 && f.fontSize != 5) f = {1, 1, f.aspect};
        buffer.current.fontSlot = f.fontSlot;
        buffer.current.aspect = f.aspect;
        buffer.current.fontSize = state.palette.fontSizeValue = f.fontSize;
        applyFontAndAspect(state, {0, buffer.length});
    }
    state.palette.onOffEnabled = true;
    startNewHistory(state);
    state.ui().paletteStateChanged();
    return Switch::Done;
}

}  // namespace signcast
