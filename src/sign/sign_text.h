#pragma once

// Reads a text file the way the sign does: display frames with their position and mode, the
// pages and lines in each frame, and in each line the runs of characters that share colour,
// flash, font and attributes, with the time and date objects between them.
//
// What the sign keeps from one code to the next is the model the encoder writes for:
// - a line break, and the start of a frame, end flashing; colour, font and the character
//   attributes carry on across lines, frames and animations;
// - a font code clears attribute 2, which only the font codes that need it set again;
// - a speed code sets the speed of the page it stands in, wherever in the page it stands; a page
//   without one keeps the speed before it;
// - an alignment code sets the alignment of the line it stands in; a line without one keeps the
//   alignment before it;
// - an animation is a frame of its own, and the text behind it opens a new frame in Automode;
// - a page is as many lines as the sign has, less the lines its header holds.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace signcast {

struct TextReading {
    int level = 1;      // on level 2 an 'n' after a position always starts an animation
    int pageLines = 1;  // lines the sign shows at once
};

// A colour as the sign was told it: the character after 0x1C, or 'Z' and a 24-bit colour.
struct SignColour {
    char code = 0;          // 0 until a colour code arrives
    std::uint32_t rgb = 0;  // 0xRRGGBB when code is 'Z'
    bool operator==(const SignColour&) const = default;
};

inline constexpr int kAttributeDigits = 10;
inline constexpr int kWidthAttribute = 2;  // the attribute some font codes set with the font

// What the characters of one run share. An attribute is -1 until a code sets it.
struct RunStyle {
    SignColour colour;
    bool flash = false;
    char font = 0;  // 0 until a font code arrives
    std::array<std::int8_t, kAttributeDigits> attributes{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    bool operator==(const RunStyle&) const = default;
};

enum class SignItemKind { Text, Time, Date };

struct SignItem {
    SignItemKind kind = SignItemKind::Text;
    RunStyle style;
    std::string text;     // the sign's character codes, extended characters decoded
    char dateFormat = 0;  // the character after the date code
};

enum class SignLineEnd { None, Soft, Hard };

struct SignLine {
    std::vector<SignItem> items;
    SignLineEnd end = SignLineEnd::None;
    int left = -1;  // alignment: 1 left, 0 centred, -1 before any alignment code
};

struct SignPage {
    std::vector<SignLine> lines;
    int speed = -1;  // 0 Nohold, 1..5, -1 before any speed code
};

struct SignFrame {
    char position = 0;  // 0 for an empty message, which is ESC and a speed alone
    std::string mode;   // one or two mode characters; empty for an animation
    char animation = 0;
    std::vector<SignPage> pages;
};

struct SignText {
    std::vector<SignFrame> frames;
    std::string problem;  // empty when every code was complete
};

SignText readSignText(std::span<const std::uint8_t> text, const TextReading& reading);

}  // namespace signcast
