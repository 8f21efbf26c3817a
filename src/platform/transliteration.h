#pragma once

// Text in any alphabet brought to the sign's code page: the text is composed first (an accent sent
// as a mark after its letter joins it), characters the code page has stay as they are, others take
// their Latin form ("ł" -> "l", Cyrillic and Greek spelt in Latin letters), and a mark with no
// Latin form is dropped. A character without a Latin form in the code page, such as an emoji,
// cannot be shown. "þ" is spelt "th": its code, 254, is the message buffer's animation placeholder.

#include <string>
#include <string_view>
#include <vector>

namespace signcast {

enum class Strictness { Transliterate, Strict };

struct Substitution {
    std::string from;  // UTF-8, or a character's name (U+200B) where it would not be seen
    std::string to;    // UTF-8 of what was stored in its place; empty when it was dropped
};

struct CodePageText {
    std::string text;  // Windows-1252, complete only when refused is empty
    // What was replaced, once each, in the order of its first appearance: a character, or a run
    // of them where the run is spelt otherwise than its characters one by one (Кафе -> Kafe).
    std::vector<Substitution> substitutions;
    // The first character that could not be taken, named as characterName names it and by its
    // number ("😀 (U+1F600)", "U+200B"), at
    // `position` (1 for the first character); empty when the whole text was taken. With Strict,
    // any character outside the code page is refused.
    std::string refused;
    int position = 0;
    int invalidByte = 0;  // 1 for the first byte; 0 when the text is valid UTF-8

    bool ok() const { return refused.empty() && invalidByte == 0; }
};

CodePageText toCodePage(std::string_view utf8, Strictness strictness);

// A character as a report names it: itself, or "U+200B" for one that shows as nothing (a
// control, a format character, a mark on its own, a space other than the blank).
std::string characterName(char32_t codePoint);

// Adds to `into` each of `more` it does not hold yet.
void addSubstitutions(std::vector<Substitution>& into, const std::vector<Substitution>& more);

// "ł -> l, щ -> shch, U+094D -> """: the substitutions in one line, for a report.
std::string substitutionList(const std::vector<Substitution>& substitutions);
// "the character 😀 (U+1F600) at position 4 has no form in the sign's character set" (with
// Strict: "is not in the sign's character set"), or where the bytes are not UTF-8.
std::string refusalText(const CodePageText& result, Strictness strictness);

}  // namespace signcast
