/*
 * Checks how UTF-8 text is turned into the sign's code page, in two strictness settings:
 * Transliterate spells foreign characters in Latin and lists each replacement, and Strict refuses
 * them. The tables give the input with the stored text and its report, or with the exact refusal
 * message. Stored text is in code page bytes, so utf8() converts it back before it is compared
 * with the UTF-8 literals.
 */
#include "platform/transliteration.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"

namespace signcast {
namespace {

std::string utf8(std::string_view codePage) {
    std::string out;
    // The cast keeps codes from 0x80 up in the range 128 to 255 where char is signed.
    for (char c : codePage) appendUtf8(out, static_cast<std::uint8_t>(c));
    return out;
}

struct Case {
    const char* language;
    const char* in;
    const char* out;            // UTF-8 of what the sign receives
    const char* substitutions;  // as reported
};

// Taking the array by reference lets N follow from the table, so a new row needs no other change.
template <std::size_t N>
void expectTransliterated(const Case (&cases)[N]) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const CodePageText r = toCodePage(c.in, Strictness::Transliterate);
        // A failed ASSERT returns from this helper, so the rows after a refused one are not run.
        ASSERT_TRUE(r.ok()) << refusalText(r, Strictness::Transliterate);
        EXPECT_EQ(utf8(r.text), c.out);
        EXPECT_EQ(substitutionList(r.substitutions), c.substitutions);
    }
}

TEST(Transliteration, KeepsTheCodePageAndSpellsTheRestInLatin) {
    // Substitutions are listed in order of first appearance and once each: the Russian text has
    // three letters а but one entry. Characters of the code page, such as ó, š, ž or €, stay and
    // are not listed, so German and French report nothing.
    const Case cases[] = {
        {"Polish", "Łódź", "Lódz", "Ł -> L, ź -> z"},
        {"Czech", "Příliš žluťoučký kůň", "Príliš žlutoucký kun",
         "ř -> r, ť -> t, č -> c, ů -> u, ň -> n"},
        {"German", "Grüße, Straße", "Grüße, Straße", ""},
        {"French", "Où est l'œuvre ? 5 €", "Où est l'œuvre ? 5 €", ""},
        {"Turkish", "İstanbul'da ışık", "Istanbul'da isik", "İ -> I, ı -> i, ş -> s"},
        {"Russian", "Щи да каша", "Shchi da kasha",
         "Щ -> Shch, и -> i, д -> d, а -> a, к -> k, ш -> sh"},
        {"Greek", "Γεια σας", "Geia sas", "Γ -> G, ε -> e, ι -> i, α -> a, σ -> s, ς -> s"},
    };
    expectTransliterated(cases);
}

// What the sign receives is what the report says was stored: þ (the buffer's animation code)
// spelt th, decomposed accents composed, marks without a Latin form dropped, a run spelt
// together reported as a run.
TEST(Transliteration, ReportsWhatWasStored) {
    // In the third row the dot below joins the s before the caron does, although it is typed after
    // it, since canonical order puts marks below before marks above. The caron is then left over
    // and dropped. A dropped mark removes nothing else: in the last row both blanks stay.
    const Case cases[] = {
        {"thorn", "Skál aþb, þorri", "Skál athb, thorri", "þ -> th"},
        {"decomposed accent", "Cafe\xCC\x81", "Café", ""},
        {"decomposed, no composed form in the code page", "s\xCC\x8C\xCC\xA3", "s",
         "ṣ -> s, U+030C -> \"\""},
        {"run spelt together", "Кафе", "Kafe", "Кафе -> Kafe"},
        {"Devanagari", "नमस्ते", "namaste", "नमस्ते -> namaste"},
        {"a mark alone", "a \xE0\xA5\x8D b", "a  b", "U+094D -> \"\""},
    };
    expectTransliterated(cases);
}

TEST(Transliteration, RefusalsNameTheCharacterByItsCodePoint) {
    struct Refusal {
        const char* in;
        Strictness strictness;
        const char* text;
    };
    // Positions count characters from 1, so the emoji after "Hi " is at 4 although it takes four
    // bytes. For invalid UTF-8 the number is that of the byte where the bad sequence starts: 3 for
    // a lone lead byte after "ab", 2 for an encoded surrogate after "a". Characters with nothing
    // to show, such as U+200B or U+0085, are named by code point alone.
    const Refusal cases[] = {
        {"Łódź", Strictness::Strict,
         "the character Ł (U+0141) at position 1 is not in the sign's character set"},
        {"aþ", Strictness::Strict,
         "the character þ (U+00FE) at position 2 is not in the sign's character set"},
        {"Hi \xF0\x9F\x98\x80 there", Strictness::Transliterate,
         "the character \xF0\x9F\x98\x80 (U+1F600) at position 4 has no form in the sign's "
         "character set"},
        {"a\xE2\x80\x8B", Strictness::Transliterate,
         "the character U+200B at position 2 has no form in the sign's character set"},
        {"\xEF\xBB\xBFx", Strictness::Transliterate,
         "the character U+FEFF at position 1 has no form in the sign's character set"},
        {"a\xC2\x85", Strictness::Transliterate,
         "the character U+0085 at position 2 has no form in the sign's character set"},
        {"ab\xC3", Strictness::Transliterate, "the text is not valid UTF-8 (byte 3)"},
        {"a\xED\xA0\x80", Strictness::Transliterate, "the text is not valid UTF-8 (byte 2)"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.in);
        const CodePageText r = toCodePage(c.in, c.strictness);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(refusalText(r, c.strictness), c.text);
    }
    // Strict still accepts characters beyond ASCII when the code page has them, here ü, ß and €.
    EXPECT_TRUE(toCodePage("Grüße 5 €", Strictness::Strict).ok());
}

}  // namespace
}  // namespace signcast
