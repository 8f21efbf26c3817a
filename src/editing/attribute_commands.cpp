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
int objectPositions(const EditorContext& context, const std::string& sample, ObjectMark mark) {
    const MessageBuffer& buffer = context.buffer;
    const bool afterTime =
        mark == ObjectMark::Time && buffer.markAt(buffer.caret - 1) == ObjectMark::Time;
    return static_cast<int>(sample.size()) + (afterTime ? 1 : 0) +
           (separatesFromObject(context, mark) ? 1 : 0);
}

bool isSizeCode(int size) { return (size >= 0 && size <= 4) || size == 8; }

void typeObject(EditorContext& context, std::string_view sample, ObjectMark mark) {
    for (char c : sample) dispatchKey(context, static_cast<std::uint8_t>(c), mark, Redraw::No);
}

// Hard breaks that put an animation on a page of its own: none at the start of a first line,
// two elsewhere on a first line, one on a second line.
int pageBreaksBefore(const MessageBuffer& buffer) {
    const bool lineStart = buffer.caret == 0 || buffer.charAt(buffer.caret - 1) == kHardBreak;
    const bool firstLine = breakCountBefore(buffer, buffer.caret) % 2 == 0;
    return firstLine ? (lineStart ? 0 : 2) : 1;
}

void typePageBreaks(EditorContext& context, ObjectMark mark) {
    const int breaks = pageBreaksBefore(context.buffer);
    for (int i = 0; i < breaks; ++i) dispatchKey(context, kHardBreak, mark, Redraw::No);
}

// What inserting an animation adds: the placeholder, with the break the wrap puts in front of it
// after other text on its line; or on the two-line layout also the breaks that give it a page
// (two after it, as it then starts a first line).
int animationPositions(const EditorContext& context) {
    const MessageBuffer& buffer = context.buffer;
    if (!twoLineAnimationLayout(context.settings, buffer))
        return buffer.caret == 0 || isLineBreak(buffer.charAt(buffer.caret - 1)) ? 1 : 2;
    return 1 + pageBreaksBefore(buffer) + 2;
}

void redrawAfterInsert(EditorContext& context) {
    rewrap(context);
    invalidateSurface(context);
}

// The sign shows a time or date object in the attributes of its first character: a range that
// takes part of one takes all of it.
TextRange wholeObjects(const EditorContext& context, TextRange r) {
    const MessageBuffer& buffer = context.buffer;
    if (r.low == r.high) return r;
    while (r.low > 0 && insideObject(buffer, context.samples, r.low)) --r.low;
    while (r.high < buffer.length && insideObject(buffer, context.samples, r.high)) ++r.high;
    return r;
}

}  // namespace

TextRange characterRange(const EditorContext& context) {
    const MessageBuffer& buffer = context.buffer;
    TextRange r = selectionRange(buffer);
    if (r.low < r.high && buffer.charAt(r.low - 1) == kHardBreak) --r.low;
    return wholeObjects(context, r);
}

void applyColour(EditorContext& context) {
    MessageBuffer& buffer = context.buffer;
    snapshot(context);
    const TextRange r = characterRange(context);
    for (int p = r.low; p < r.high; ++p) {
        const std::uint32_t old = buffer.colourAt(p);
        if (buffer.isRgb())
            buffer.setColourAt(p, (old & kRgbFlashBit) | (buffer.current.rgb & 0xFFFFFF));
        else
            buffer.setColourAt(
                p, (old & kFlashBit) | static_cast<std::uint32_t>(buffer.current.colour & 0x7F));
    }
    wearNextAttributes(buffer);
    invalidateSurface(context);
    context.ui().paletteStateChanged();
}

void toggleFlash(EditorContext& context) {
    MessageBuffer& buffer = context.buffer;
    const std::uint32_t bit = buffer.isRgb() ? kRgbFlashBit : kFlashBit;
    buffer.current.flash = buffer.current.flash == 0 ? bit : 0;
    context.palette.flashIcon = buffer.current.flash != 0 ? kIconFlashOn : kIconFlashOff;
    snapshot(context);
    TextRange r = characterRange(context);
    if (r.low == r.high && buffer.caret > 0 && buffer.caret <= buffer.length)
        r = wholeObjects(context, {buffer.caret - 1, buffer.caret});
    for (int p = r.low; p < r.high; ++p)
        buffer.setColourAt(p, (buffer.colourAt(p) & ~bit) | buffer.current.flash);
    wearNextAttributes(buffer);
    invalidateSurface(context);
    context.ui().paletteStateChanged();
}

void applyFontAndAspect(EditorContext& context, TextRange range) {
    MessageBuffer& buffer = context.buffer;
    snapshot(context);
    const CurrentAttributes& c = buffer.current;
    for (int p = std::max(range.low, 0); p < std::min(range.high, buffer.length); ++p) {
        const auto i = static_cast<std::size_t>(p);
        buffer.text.aspects[i] = static_cast<std::uint8_t>(c.aspect);
        buffer.text.fontSlots[i] = static_cast<std::uint8_t>(c.fontSlot);
        if (c.fontSlot == kSlot5 && buffer.text.objectMarks[i] == ObjectMark::None)
            buffer.text.chars[i] = fiveRowCharacter(buffer.text.chars[i]);
    }
    rewrap(context);
    invalidateSurface(context);
    context.ui().paletteStateChanged();
}

void chooseFontSize(EditorContext& context, int size) {
    MessageBuffer& buffer = context.buffer;
    if (!isSizeCode(size)) return;
    const int before = buffer.current.fontSize;
    // The header's line and a message below a header are too low for the larger fonts.
    if ((buffer.headerMode || buffer.headerLines > 0) && size > 1) size = 1;
    buffer.current.fontSize = context.palette.fontSizeValue = size;
    buffer.current.fontSlot = size;
    context.ui().paletteStateChanged();
    if (size == before) return;
    if (size == 0) buffer.current.aspect = kNormal;
    applyFontAndAspect(context, characterRange(context));
}

void setZoom(EditorContext& context, int index) {
    index = std::clamp(index, 0, kZoomLevels - 1);
    context.palette.zoomIndex = index;
    if (index == context.render.zoom.level) return;
    context.render.zoom = zoomFor(index);
    context.settings.zoom = index;
    rewrap(context);
    layOutSurface(context);
    scrollCommand(context.surface, ScrollCommand::LineUp, 0);
    invalidateSurface(context);
    context.ui().paletteStateChanged();
}

void chooseMode(EditorContext& context, int mode) {
    if (mode < 0 || mode >= kModeCodes) return;
    MessageBuffer& buffer = context.buffer;
    const bool changed = mode != buffer.current.mode;
    buffer.current.mode = context.palette.modeValue = mode;
    if (changed) snapshot(context);
    forPageCommandPositions(
        buffer, [&](int p) { applyMode(context.settings, buffer, p, ApplyFrom::User); });
    rewrap(context);
    if (changed) invalidateSurface(context);
}

void chooseSpeed(EditorContext& context, int speed) {
    if (speed < 0 || speed >= kSpeedCodes) return;
    MessageBuffer& buffer = context.buffer;
    buffer.current.speed = context.palette.speedValue = speed;
    snapshot(context);
    forPageCommandPositions(buffer, [&](int p) { applySpeed(context.settings, buffer, p); });
}

void setJustification(EditorContext& context, int justify) {
    MessageBuffer& buffer = context.buffer;
    buffer.current.justify = justify;
    showJustification(context);
    snapshot(context);
    forPageCommandPositions(buffer, [&](int p) { applyJustification(buffer, p); });
    invalidateSurface(context);
    rewrap(context);
}

void insertTime(EditorContext& context) {
    MessageBuffer& buffer = context.buffer;
    const auto& sample = context.samples.time;
    if (!fits(buffer, objectPositions(context, sample, ObjectMark::Time))) return;
    UndoGroup group(context);
    // Two time objects side by side would read as one.
    if (buffer.markAt(buffer.caret - 1) == ObjectMark::Time)
        dispatchKey(context, ' ', ObjectMark::None, Redraw::No);
    typeObject(context, sample, ObjectMark::Time);
    redrawAfterInsert(context);
}

void insertDate(EditorContext& context) {
    const auto& sample = context.samples.date;
    if (!fits(context.buffer, objectPositions(context, sample, ObjectMark::Date))) return;
    UndoGroup group(context);
    typeObject(context, sample, ObjectMark::Date);
    redrawAfterInsert(context);
}

void insertAnimation(EditorContext& context, int entry) {
    MessageBuffer& buffer = context.buffer;
    if (!fits(buffer, animationPositions(context))) return;
    const char code = animationCode(context.settings, entry);
    UndoGroup group(context);
    const bool ownPage = twoLineAnimationLayout(context.settings, buffer);
    if (ownPage) typePageBreaks(context, ObjectMark::BreakBeforeAnimation);
    dispatchKey(context, kAnimationPlaceholder, ObjectMark::Animation, Redraw::No);
    const int placeholder = buffer.caret - 1;
    if (buffer.charAt(placeholder) == kAnimationPlaceholder) {
        buffer.text.objectCodes[static_cast<std::size_t>(placeholder)] =
            static_cast<std::uint8_t>(code);
        const int line = breakCountBefore(buffer, placeholder);
        if (line < kMessageOffEntry)
            buffer.lineTables.objectCodes[static_cast<std::size_t>(line)] =
                static_cast<std::uint8_t>(code);
        if (ownPage) typePageBreaks(context, ObjectMark::BreakAfterAnimation);
    }
    redrawAfterInsert(context);
}

void toggleMessageOff(EditorContext& context) {
    std::uint8_t& off = context.buffer.lineTables.messageOff();
    off = off == 0 ? kMessageOff : 0;
    context.palette.onOffIcon = off == 0 ? kIconMessageOn : kIconMessageOff;
    context.ui().paletteStateChanged();
}

Switch enterHeaderMode(EditorContext& context) {
    MessageBuffer& buffer = context.buffer;
    if (buffer.headerMode || !context.settings.headerAllowed()) return Switch::Done;
    if (context.files.saveMessage(buffer, buffer.currentMessage) == SaveStatus::Failed)
        return Switch::Failed;
    buffer.headerMode = true;
    loadEdited(context, buffer.currentMessage);
    startNewHistory(context);
    CurrentAttributes& c = buffer.current;
    context.headerFont = {c.fontSlot, c.fontSize, c.aspect};
    if (c.fontSize > 1 && c.fontSize != 5) c.fontSize = 1;
    context.palette.fontSizeValue = c.fontSize;
    c.fontSlot = c.fontSize;
    refreshAfterLoad(context, Refresh::Full);
    context.palette.onOffEnabled = false;
    context.ui().paletteStateChanged();
    return Switch::Done;
}

Switch leaveHeaderMode(EditorContext& context) {
    MessageBuffer& buffer = context.buffer;
    if (!buffer.headerMode) return Switch::Done;
    if (saveEdited(context) == SaveStatus::Failed) return Switch::Failed;
    buffer.headerMode = false;
    loadEdited(context, buffer.currentMessage);
    invalidateSurface(context);
    if (buffer.headerLines > 0) {
        // The message below a header keeps to the 7-row size.
        RememberedFont f = context.headerFont;
        if (f.fontSize > 1 && f.fontSize != 5) f = {1, 1, f.aspect};
        buffer.current.fontSlot = f.fontSlot;
        buffer.current.aspect = f.aspect;
        buffer.current.fontSize = context.palette.fontSizeValue = f.fontSize;
        applyFontAndAspect(context, {0, buffer.length});
    }
    context.palette.onOffEnabled = true;
    startNewHistory(context);
    context.ui().paletteStateChanged();
    return Switch::Done;
}

}  // namespace signcast
