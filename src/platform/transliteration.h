#pragma once

// Text in any alphabet brought to the sign's code page: characters the code page has stay as they
// are, others take their Latin form ("ł" -> "l", Cyrillic and Greek spelt in Latin letters).
// A character without a Latin form in the code page, such as an emoji, cannot be shown.

#include <string>
#include <string_view>
#include <vector>

namespace signcast {

enum class Strictness { Transliterate, Strict };

struct Substitution {
    std::string from;  // UTF-8
    std::string to;    // UTF-8
};

struct CodePageText {
    std::string text;  // Windows-1252, complete only when refused is empty
    // Each character replaced, once, in the order of its first appearance.
    std::vector<Substitution> substitutions;
    // The first character that could not be taken (UTF-8), at `position` (1 for the first
    // character); empty when the whole text was taken. With Strict, any character outside the
    // code page is refused.
    std::string refused;
    int position = 0;
    bool invalidUtf8 = false;

    bool ok() const { return refused.empty() && !invalidUtf8; }
};

CodePageText toCodePage(std::string_view utf8, Strictness strictness);

// "ł -> l, щ -> shch": the substitutions in one line, for a report.
std::string substitutionList(const std::vector<Substitution>& substitutions);
// "the character 😀 at position 4", or what is wrong with the bytes.
std::string refusalText(const CodePageText& result);

}  // namespace signcast
