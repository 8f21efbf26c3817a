/*
 * Edits the message's parallel arrays, in which one index describes one character. Inserting and
 * deleting go through movePosition so that the arrays stay in step, and they carry the position at
 * length, where the text ends, along with the rest. Justification belongs to a line but is stored
 * at each of its positions, so edits that merge lines have to even it out.
 */
#include "store/message_buffer.h"

#include <algorithm>

namespace signcast {

std::uint32_t MessageBuffer::colourAt(int p) const {
    auto i = static_cast<std::size_t>(p);
    return isRgb() ? text.rgbColours[i] : text.colours[i];
}

// A palette colour keeps only its low 8 bits, an RGB colour the bits in kRgbMask.
void MessageBuffer::setColourAt(int p, std::uint32_t colour) {
    auto i = static_cast<std::size_t>(p);
    if (isRgb())
        text.rgbColours[i] = colour & kRgbMask;
    else
        text.colours[i] = static_cast<std::uint8_t>(colour);
}

void clearBuffer(MessageBuffer& buffer, ClearKind kind) {
    // The current settings are reset first because clearFileFields fills the arrays from them.
    if (kind == ClearKind::FullReset) {
        buffer.current.colour = 0;
        buffer.current.fontSlot = 1;
        buffer.current.fontSize = 1;
        buffer.current.aspect = 0;
        buffer.current.rgb = 0x0000FF;
    }
    clearFileFields(buffer);
    PositionArrays& t = buffer.text;
    t.lineJustify.fill(0);
    t.pageModes.fill(0);
    t.objectCodes.fill(0);
    t.pageSpeeds.fill(kDefaultSpeed);
}

// Leaves the positions' justification, page modes and page speeds alone; clearBuffer resets those
// itself.
void clearFileFields(MessageBuffer& buffer) {
    buffer.lineTables.justify.fill(0);
    buffer.lineTables.speeds.fill(kDefaultSpeed);
    buffer.lineTables.modes.fill(0);
    buffer.lineTables.objectCodes.fill(0);
    buffer.length = 0;
    PositionArrays& t = buffer.text;
    t.objectMarks.fill(ObjectMark::None);
    // The file's table puts codes back only where its lines start; a header's must not stay on
    // the message's other positions.
    t.objectCodes.fill(0);
    t.aspects.fill(static_cast<std::uint8_t>(buffer.current.aspect));
    t.fontSlots.fill(static_cast<std::uint8_t>(buffer.current.fontSlot));
    t.chars.fill(0);
    // Only the array of the colour kind in use is filled, so the buffer's kind must be settled
    // before this call.
    if (buffer.isRgb())
        t.rgbColours.fill(buffer.current.rgb);
    else
        t.colours.fill(static_cast<std::uint8_t>(buffer.current.colour));
}

void movePosition(MessageBuffer& buffer, int destination, int source) {
    auto d = static_cast<std::size_t>(destination);
    auto s = static_cast<std::size_t>(source);
    PositionArrays& t = buffer.text;
    t.lineJustify[d] = t.lineJustify[s];
    t.chars[d] = t.chars[s];
    if (buffer.isRgb())
        t.rgbColours[d] = t.rgbColours[s];
    else
        t.colours[d] = t.colours[s];
    t.fontSlots[d] = t.fontSlots[s];
    t.aspects[d] = t.aspects[s];
    t.objectMarks[d] = t.objectMarks[s];
    t.objectCodes[d] = t.objectCodes[s];
    t.pageModes[d] = t.pageModes[s];
    t.pageSpeeds[d] = t.pageSpeeds[s];
}

void insertPositions(MessageBuffer& buffer, int at, int count) {
    // An insertion that does not fit is cut to the room left, not refused.
    count = std::min(count, kMaxTypedLength - buffer.length);
    if (at < 0 || at > buffer.length || count <= 0) return;
    // Runs from the end down so that no position is overwritten before it is copied. With length
    // 5, at 2 and count 3, position 5 goes to 8 and finally 2 to 5; positions 2 to 4 keep their
    // old contents for the caller to replace.
    for (int p = buffer.length; p >= at; --p) movePosition(buffer, p + count, p);
    buffer.length += count;
    // What is put in joins the line it is put into.
    auto& justify = buffer.text.lineJustify;
    std::fill_n(justify.begin() + at, count, justify[static_cast<std::size_t>(at + count)]);
}

void deletePositions(MessageBuffer& buffer, int at, int count) {
    if (at < 0 || at > buffer.length) return;
    count = std::min(count, buffer.length - at);
    if (count <= 0) return;
    // Runs upwards for the same reason: with length 8, at 2 and count 3, position 5 goes to 2 and
    // finally 8 to 5.
    for (int p = at; p + count <= buffer.length; ++p) movePosition(buffer, p, p + count);
    buffer.length -= count;
    buffer.text.chars[static_cast<std::size_t>(buffer.length)] = 0;
    // If a line break was deleted, the rest of its next line now continues the line before and
    // must take its justification.
    joinLine(buffer, at);
}

void joinLine(MessageBuffer& buffer, int from) {
    // Behind a line break, or at position 0, a line of its own starts and keeps its value.
    if (from <= 0 || from > buffer.length ||
        isLineBreak(buffer.text.chars[static_cast<std::size_t>(from - 1)]))
        return;
    auto& justify = buffer.text.lineJustify;
    const std::uint8_t value = justify[static_cast<std::size_t>(from - 1)];
    for (int p = from; p <= buffer.length; ++p) {
        justify[static_cast<std::size_t>(p)] = value;
        // The break is the last position of its line, so it gets the value before the loop stops.
        if (isLineBreak(buffer.text.chars[static_cast<std::size_t>(p)])) break;
    }
}

int breakCountBefore(const MessageBuffer& buffer, int position) {
    // Clamped so that the range stays inside the array; the character at position itself is not
    // counted.
    int end = std::clamp(position, 0, kPositions);
    return static_cast<int>(
        std::count_if(buffer.text.chars.begin(), buffer.text.chars.begin() + end, isLineBreak));
}

void countHeaderLines(MessageBuffer& buffer) {
    // Two breaks make three lines, and an empty buffer has none.
    buffer.headerLines = (buffer.length > 0 ? 1 : 0) + breakCountBefore(buffer, buffer.length);
}

}  // namespace signcast
