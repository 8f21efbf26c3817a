#pragma once

// The sign's 8-bit character set is the Windows-1252 code page, which is also what the keyboard
// delivers. These map it to and from Unicode one to one: the five codes the code page leaves
// undefined map to the C1 control points of the same value.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace signcast {

char32_t unicodeFromCp1252(std::uint8_t code);
std::optional<std::uint8_t> cp1252FromUnicode(char32_t codePoint);

// Appends the UTF-8 form of a code page character.
void appendUtf8(std::string& out, std::uint8_t code);
// Decodes UTF-8 into code page characters; nullopt when the text is not valid UTF-8 or holds a
// character outside the code page.
std::optional<std::string> cp1252FromUtf8(std::string_view utf8);

}  // namespace signcast
