#pragma once

// The message buffer: the text of one message (or of its header) with its per-position
// attributes, the per-line tables of its file, the current attributes and the clipboard. Fixed
// storage only, so editing and painting never allocate.

#include <algorithm>
#include <array>
#include <cstdint>

#include "settings/settings.h"

namespace signcast {

inline constexpr int kPositions = 1500;
inline constexpr int kMaxTypedLength = 1499;
inline constexpr int kLineTableEntries = 256;
inline constexpr int kMessageOffEntry = 255;
inline constexpr int kClipboardSize = 256;
inline constexpr int kMaxMessageNumber = 254;
inline constexpr int kDefaultSpeed = 3;

inline constexpr std::uint8_t kSoftBreak = 12;
inline constexpr std::uint8_t kHardBreak = 13;
inline constexpr std::uint8_t kAnimationPlaceholder = 254;

// The 5-row font has capitals only: a small letter is kept as its capital, 32 codes lower. Only
// letters whose capital lies there change, so the rule changes a character once however often a
// font change, a keystroke or a script applies it.
constexpr std::uint8_t fiveRowCharacter(std::uint8_t c) {
    const bool small = (c >= 'a' && c <= 'z') || (c >= 224 && c <= 251 && c != 247);
    return small ? static_cast<std::uint8_t>(c - 32) : c;
}

inline constexpr std::uint8_t kFlashBit = 128;           // in a palette colour byte
inline constexpr std::uint32_t kRgbFlashBit = 1u << 24;  // in an RGB colour
inline constexpr std::uint32_t kRgbMask = 0x01FFFFFFu;   // colour and flash; the rest stays 0
inline constexpr std::uint8_t kMessageOff = 128;

enum class ObjectMark : std::uint8_t {
    None = 0,
    Time = '1',
    Date = '2',
    BreakBeforeAnimation = '3',
    Animation = '4',
    BreakAfterAnimation = '5',
};

inline bool isLineBreak(std::uint8_t c) { return c == kSoftBreak || c == kHardBreak; }
inline bool isTimeOrDate(ObjectMark mark) {
    return mark == ObjectMark::Time || mark == ObjectMark::Date;
}

// Bytes below 32 are codes to the sign; a text holds none of them but the line breaks the editor
// stores itself, whether the byte was typed, pasted, imported or found in a file.
inline bool isStrayControlByte(std::uint8_t c) { return c < 32 && !isLineBreak(c); }

// Everything that is kept per character position; what an undo step puts back.
struct PositionArrays {
    std::array<std::uint8_t, kPositions> chars{};
    std::array<std::uint8_t, kPositions> colours{};
    std::array<std::uint32_t, kPositions> rgbColours{};
    std::array<std::uint8_t, kPositions> fontSlots{};
    std::array<std::uint8_t, kPositions> aspects{};
    std::array<ObjectMark, kPositions> objectMarks{};
    std::array<std::uint8_t, kPositions> objectCodes{};
    std::array<std::uint8_t, kPositions> pageModes{};
    std::array<std::uint8_t, kPositions> pageSpeeds{};
    std::array<std::uint8_t, kPositions> lineJustify{};
};

// The per-line tables a message file stores; justify[255] is the message's On/Off flag.
struct LineTables {
    std::array<std::uint8_t, kLineTableEntries> objectCodes{};
    std::array<std::uint8_t, kLineTableEntries> modes{};
    std::array<std::uint8_t, kLineTableEntries> speeds{};
    std::array<std::uint8_t, kLineTableEntries> justify{};

    std::uint8_t& messageOff() { return justify[kMessageOffEntry]; }
    std::uint8_t messageOff() const { return justify[kMessageOffEntry]; }
};

struct CurrentAttributes {
    int colour = 0;
    std::uint32_t rgb = 0x0000FF;
    std::uint32_t flash = 0;  // kFlashBit or kRgbFlashBit when on
    int fontSlot = 1;
    int fontSize = 1;
    int aspect = 0;
    int mode = 0;
    int speed = kDefaultSpeed;
    int justify = 0;  // 1 left, 0 centred
};

struct Clipboard {
    std::array<std::uint8_t, kClipboardSize> chars{};
    std::array<std::uint32_t, kClipboardSize> colours{};  // a colour byte or an RGB colour
    std::array<std::uint8_t, kClipboardSize> fontSlots{};
    std::array<std::uint8_t, kClipboardSize> aspects{};
    std::array<std::uint8_t, kClipboardSize> objectCodes{};
    std::array<std::uint8_t, kClipboardSize> justify{};  // the alignment of each one's line
    int count = 0;
};

enum class ClearKind { KeepAttributes, FullReset };

struct MessageBuffer {
    explicit MessageBuffer(ColourModel model) : colourModel(model) {}

    ColourModel colourModel;
    PositionArrays text;
    LineTables lineTables;
    int length = 0;
    int caret = 0;
    int selAnchor = 0;
    int selEnd = 0;
    bool headerMode = false;
    int headerLines = 0;
    int currentMessage = 0;
    CurrentAttributes current;
    Clipboard clipboard;

    bool isRgb() const { return colourModel == ColourModel::Rgb; }

    // Readers of one position, so that damaged lengths and attributes never read past an array.
    // Within the text, 0 up to `length` (and never past the arrays): what editing and the encoder
    // read; outside it they give 0 and ObjectMark::None.
    bool inText(int p) const { return p >= 0 && p < std::min(length, kPositions); }
    std::uint8_t charAt(int p) const { return inText(p) ? text.chars[index(p)] : 0; }
    ObjectMark markAt(int p) const {
        return inText(p) ? text.objectMarks[index(p)] : ObjectMark::None;
    }
    // Within the arrays, 0 up to kPositions, what lies past the text's end included: what the
    // layout, the painters and the line wrap read; outside they give 0 and ObjectMark::None.
    static bool inArrays(int p) { return p >= 0 && p < kPositions; }
    std::uint8_t storedCharAt(int p) const { return inArrays(p) ? text.chars[index(p)] : 0; }
    ObjectMark storedMarkAt(int p) const {
        return inArrays(p) ? text.objectMarks[index(p)] : ObjectMark::None;
    }
    int slotAt(int p) const { return inArrays(p) ? text.fontSlots[index(p)] : 0; }
    int aspectAt(int p) const { return inArrays(p) ? text.aspects[index(p)] : 0; }
    int modeAt(int p) const { return inArrays(p) ? text.pageModes[index(p)] : 0; }

    // The colour of a position in the active array: a colour byte or an RGB colour.
    std::uint32_t colourAt(int p) const;
    void setColourAt(int p, std::uint32_t colour);
    bool messageIsOff() const { return lineTables.messageOff() != 0; }

private:
    static std::size_t index(int p) { return static_cast<std::size_t>(p); }
};

void clearBuffer(MessageBuffer& buffer, ClearKind kind);
// Clears only what a message file holds (the line tables, the text and its colours, fonts,
// aspects, object marks and the animations' codes), keeping the modes, speeds and justification
// applied to the positions.
void clearFileFields(MessageBuffer& buffer);

// A line's alignment is one value that every position of the line carries, from its first
// character through its closing break (the last line through the terminator at `length`), so
// that it moves with the line whatever is inserted or deleted around it.

// Copies every per-position attribute of `source` to `destination`.
void movePosition(MessageBuffer& buffer, int destination, int source);
// Opens `count` positions at `at`, moving the rest of the text (and its terminator) up; never
// beyond the longest text. The new positions take the alignment of the line at `at`.
void insertPositions(MessageBuffer& buffer, int at, int count);
// Removes `count` positions at `at`, moving the rest down; the new end holds 0. Text that comes
// to follow the rest of a line joins it and takes its alignment.
void deletePositions(MessageBuffer& buffer, int at, int count);
// The positions from `from` to the end of their line take the alignment of the position before
// them, unless `from` starts a line: after a line break went from there.
void joinLine(MessageBuffer& buffer, int from);

int breakCountBefore(const MessageBuffer& buffer, int position);
void countHeaderLines(MessageBuffer& buffer);

}  // namespace signcast
