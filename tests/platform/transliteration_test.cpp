#include "platform/transliteration.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"

namespace signcast {
namespace {

std::string utf8(std::string_view codePage) {
    std::string out;
    for (char c : codePage) appendUtf8(out, static_cast<std::uint8_t>(c));
    return out;
}

struct Case {
    const char* language;
    const char* in;
    const char* out;            // UTF-8 of what the sign receives
    const char* substitutions;  // as reported
};

TEST(Transliteration, KeepsTheCodePageAndSpellsTheRestInLatin) {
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const CodePageText r = toCodePage(c.in, Strictness::Transliterate);
        ASSERT_TRUE(r.ok()) << refusalText(r);
        EXPECT_EQ(utf8(r.text), c.out);
        EXPECT_EQ(substitutionList(r.substitutions), c.substitutions);
    }
}

TEST(Transliteration, StrictRefusesTheFirstCharacterOutsideTheCodePage) {
    const CodePageText kept = toCodePage("Grüße 5 €", Strictness::Strict);
    EXPECT_TRUE(kept.ok());
    const CodePageText r = toCodePage("Łódź", Strictness::Strict);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(refusalText(r), "the character Ł at position 1");
}

TEST(Transliteration, RefusesACharacterWithoutLatinFormWithItsPosition) {
    const CodePageText r = toCodePage("Hi \xF0\x9F\x98\x80 there", Strictness::Transliterate);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(refusalText(r), "the character \xF0\x9F\x98\x80 at position 4");
}

TEST(Transliteration, RefusesBrokenUtf8) {
    const CodePageText r = toCodePage("ab\xC3", Strictness::Transliterate);
    EXPECT_TRUE(r.invalidUtf8);
    EXPECT_FALSE(r.ok());
}

}  // namespace
}  // namespace signcast
