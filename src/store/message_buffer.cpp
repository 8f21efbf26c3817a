#include "store/message_buffer.h"

#include <algorithm>

namespace signcast {

std::uint32_t MessageBuffer::colourAt(int p) const {
    auto i = static_cast<std::size_t>(p);
    return isRgb() ? text.rgbColours[i] : text.colours[i];
}

void MessageBuffer::setColourAt(int p, std::uint32_t colour) {
    auto i = static_cast<std::size_t>(p);
    if (isRgb())
        text.rgbColours[i] = colour & kRgbMask;
    else
        text.colours[i] = static_cast<std::uint8_t>(colour);
}

void clearBuffer(MessageBuffer& b, ClearKind kind) {
    if (kind == ClearKind::FullReset) {
        b.current.colour = 0;
        b.current.fontSlot = 1;
        b.current.fontSize = 1;
        b.current.aspect = 0;
        b.current.rgb = 0x0000FF;
    }
    clearFileFields(b);
    PositionArrays& t = b.text;
    t.lineJustify.fill(0);
    t.pageModes.fill(0);
    t.objectCodes.fill(0);
    t.pageSpeeds.fill(kDefaultSpeed);
}

void clearFileFields(MessageBuffer& b) {
    b.lineTables.justify.fill(0);
    b.lineTables.speeds.fill(kDefaultSpeed);
    b.lineTables.modes.fill(0);
    b.lineTables.objectCodes.fill(0);
    b.length = 0;
    PositionArrays& t = b.text;
    t.objectMarks.fill(ObjectMark::None);
    // The file's table puts codes back only where its lines start; a header's must not stay on
    // the message's other positions.
    t.objectCodes.fill(0);
    t.aspects.fill(static_cast<std::uint8_t>(b.current.aspect));
    t.fontSlots.fill(static_cast<std::uint8_t>(b.current.fontSlot));
    t.chars.fill(0);
    if (b.isRgb())
        t.rgbColours.fill(b.current.rgb);
    else
        t.colours.fill(static_cast<std::uint8_t>(b.current.colour));
}

void movePosition(MessageBuffer& b, int destination, int source) {
    auto d = static_cast<std::size_t>(destination);
    auto s = static_cast<std::size_t>(source);
    PositionArrays& t = b.text;
    t.lineJustify[d] = t.lineJustify[s];
    t.chars[d] = t.chars[s];
    if (b.isRgb())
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

void insertPositions(MessageBuffer& b, int at, int count) {
    count = std::min(count, kMaxTypedLength - b.length);
    if (at < 0 || at > b.length || count <= 0) return;
    for (int p = b.length; p >= at; --p) movePosition(b, p + count, p);
    b.length += count;
    // What is put in joins the line it is put into.
    auto& justify = b.text.lineJustify;
    std::fill_n(justify.begin() + at, count, justify[static_cast<std::size_t>(at + count)]);
}

void deletePositions(MessageBuffer& b, int at, int count) {
    if (at < 0 || at > b.length) return;
    count = std::min(count, b.length - at);
    if (count <= 0) return;
    for (int p = at; p + count <= b.length; ++p) movePosition(b, p, p + count);
    b.length -= count;
    b.text.chars[static_cast<std::size_t>(b.length)] = 0;
    joinLine(b, at);
}

void joinLine(MessageBuffer& b, int from) {
    if (from <= 0 || from > b.length ||
        isLineBreak(b.text.chars[static_cast<std::size_t>(from - 1)]))
        return;
    auto& justify = b.text.lineJustify;
    const std::uint8_t value = justify[static_cast<std::size_t>(from - 1)];
    for (int p = from; p <= b.length; ++p) {
        justify[static_cast<std::size_t>(p)] = value;
        if (isLineBreak(b.text.chars[static_cast<std::size_t>(p)])) break;
    }
}

int breakCountBefore(const MessageBuffer& b, int position) {
    int end = std::clamp(position, 0, kPositions);
    return static_cast<int>(
        std::count_if(b.text.chars.begin(), b.text.chars.begin() + end, isLineBreak));
}

void countHeaderLines(MessageBuffer& b) {
    b.headerLines = (b.length > 0 ? 1 : 0) + breakCountBefore(b, b.length);
}

}  // namespace signcast
