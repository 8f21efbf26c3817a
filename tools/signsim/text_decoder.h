#pragma once

// Reads a text file the way the sign does: display frames with their position and mode, and in
// each frame runs of characters that share colour, flash, font, attributes and speed, with the
// time, date and animation objects and the line breaks between them.

#include <cstdint>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

namespace signsim {

struct DecodedText {
    nlohmann::json frames = nlohmann::json::array();
    std::string problem;  // empty when every code was complete
};

// `level` is the sign's protocol level: on level 2 an 'n' after a position always starts an
// animation; elsewhere 'n' and a digit 0..7 is a display mode.
DecodedText decodeText(std::span<const std::uint8_t> text, int level);

}  // namespace signsim
