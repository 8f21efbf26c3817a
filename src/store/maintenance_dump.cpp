/*
 * Writes the buffer position by position: the character, then 'F' if it flashes, then the letter
 * of its object mark. It ends at the first zero character, not at the buffer's length.
 */
#include "store/maintenance_dump.h"

#include <cstdio>

namespace signcast {
namespace {

const char* markLetter(ObjectMark mark) {
    switch (mark) {
        case ObjectMark::None:
            return "";
        case ObjectMark::Time:
            return "T";
        case ObjectMark::Date:
            return "D";
        case ObjectMark::BreakBeforeAnimation:
            return "B";
        case ObjectMark::Animation:
            return "M";
        case ObjectMark::BreakAfterAnimation:
            return "E";
    }
    return "?";
}

}  // namespace

std::string maintenanceDump(const MessageBuffer& buffer) {
    std::string text;
    const auto& chars = buffer.text.chars;
    if (chars[0] == 0) return text;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        std::uint8_t code = chars[i];
        // Characters outside '0' to 'z' are written as hex, spaces included, so a flashing space
        // marked as a time reads "[20]FT".
        if (code >= '0' && code <= 'z') {
            text += static_cast<char>(code);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "[%02x]", code);
            text += hex;
            if (code == kHardBreak) text += '\n';
        }
        const bool flash = buffer.isRgb() ? (buffer.text.rgbColours[i] & kRgbFlashBit) != 0
                                          : (buffer.text.colours[i] & kFlashBit) != 0;
        if (flash) text += 'F';
        text += markLetter(buffer.text.objectMarks[i]);
        // Tested after a whole position is written, so the text can run slightly past 400 but
        // never stops between a character and its marks.
        if (text.size() > 400 || i + 1 >= chars.size() || chars[i + 1] == 0) break;
    }
    return text;
}

}  // namespace signcast
