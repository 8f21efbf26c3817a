#include "platform/transliteration.h"

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "platform/codepage.h"

namespace signcast {
namespace {

// Russian spelt as English readers say it (щ -> shch), every other script by ICU's general rules.
constexpr const char* kToLatin = "Russian-Latin/BGN; Any-Latin";
// The code page's "þ", which the message buffer holds as its animation placeholder.
constexpr std::uint8_t kThorn = 254;

// The sign's code for a character, when the sign has one that stays a character.
std::optional<std::uint8_t> signCode(UChar32 c) {
    auto code = cp1252FromUnicode(static_cast<char32_t>(c));
    if (code == kThorn) return std::nullopt;
    return code;
}

bool isMark(UChar32 c) { return (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0; }

// Made once: building a transliterator parses its rules.
class LatinForms {
public:
    LatinForms() {
        UErrorCode status = U_ZERO_ERROR;
        anyLatin_.reset(icu::Transliterator::createInstance(kToLatin, UTRANS_FORWARD, status));
        status = U_ZERO_ERROR;
        latinAscii_.reset(
            icu::Transliterator::createInstance("Latin-ASCII", UTRANS_FORWARD, status));
        status = U_ZERO_ERROR;
        nfc_ = icu::Normalizer2::getNFCInstance(status);
        if (U_FAILURE(status)) nfc_ = nullptr;
    }

    icu::UnicodeString composed(const icu::UnicodeString& text) const {
        UErrorCode status = U_ZERO_ERROR;
        if (!nfc_) return text;
        icu::UnicodeString out = nfc_->normalize(text, status);
        return U_FAILURE(status) ? text : out;
    }

    // The code page form of a text, when it has one. Latin letters the code page has (ë from
    // Cyrillic ё) are kept; any other letter loses its accents.
    std::optional<std::string> of(const icu::UnicodeString& text) const {
        if (!anyLatin_ || !latinAscii_) return std::nullopt;
        icu::UnicodeString latin(text);
        anyLatin_->transliterate(latin);
        std::string out;
        for (int32_t i = 0; i < latin.length();) {
            const UChar32 l = latin.char32At(i);
            i += U16_LENGTH(l);
            if (auto code = signCode(l)) {
                out += static_cast<char>(*code);
                continue;
            }
            // A mark the spelling puts under or over a letter (the line under a final s) goes.
            if (U_GET_GC_MASK(l) & U_GC_MN_MASK) continue;
            icu::UnicodeString plain(l);
            latinAscii_->transliterate(plain);
            for (int32_t k = 0; k < plain.length();) {
                const UChar32 p = plain.char32At(k);
                k += U16_LENGTH(p);
                // A character with no Latin form comes back as itself.
                auto code = signCode(p);
                if (!code) return std::nullopt;
                out += static_cast<char>(*code);
            }
        }
        if (out.empty()) return std::nullopt;
        return out;
    }

private:
    std::unique_ptr<icu::Transliterator> anyLatin_;
    std::unique_ptr<icu::Transliterator> latinAscii_;
    const icu::Normalizer2* nfc_ = nullptr;
};

const LatinForms& latinForms() {
    static const LatinForms forms;
    return forms;
}

// A capital spelt with several letters reads as a word's capital before small letters: Щи -> Shchi.
void matchCase(std::string& latin, const icu::UnicodeString& text, int32_t next) {
    if (latin.size() < 2 || next >= text.length() || !u_islower(text.char32At(next))) return;
    for (std::size_t k = 1; k < latin.size(); ++k)
        if (latin[k] >= 'A' && latin[k] <= 'Z') latin[k] = static_cast<char>(latin[k] - 'A' + 'a');
}

std::string utf8FromCodePage(std::string_view text) {
    std::string out;
    for (char c : text) appendUtf8(out, static_cast<std::uint8_t>(c));
    return out;
}

std::string codePointText(char32_t c) {
    char number[16];
    std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(c));
    return number;
}

// A run's characters as a report names them: each by characterName where one would not be seen.
std::string namedRun(const icu::UnicodeString& run) {
    std::string out;
    for (int32_t i = 0; i < run.length(); i += U16_LENGTH(run.char32At(i))) {
        const UChar32 c = run.char32At(i);
        if (run.length() > U16_LENGTH(c) && isMark(c)) {
            icu::UnicodeString(c).toUTF8String(out);  // a mark shows on its letter
            continue;
        }
        out += characterName(static_cast<char32_t>(c));
    }
    return out;
}

// The first byte that is not UTF-8 (1 for the first), 0 when the text is.
int invalidUtf8Byte(std::string_view utf8) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
    const auto length = static_cast<int32_t>(std::min<std::size_t>(utf8.size(), INT32_MAX));
    for (int32_t i = 0; i < length;) {
        const int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) return start + 1;
    }
    return 0;
}

}  // namespace

CodePageText toCodePage(std::string_view utf8, Strictness strictness) {
    CodePageText result;
    result.invalidByte = invalidUtf8Byte(utf8);
    if (result.invalidByte != 0) return result;
    const icu::UnicodeString text = latinForms().composed(icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size()))));
    const auto inCodePage = [&text](int32_t i) { return signCode(text.char32At(i)).has_value(); };
    int position = 0;
    for (int32_t i = 0; i < text.length();) {
        const UChar32 c = text.char32At(i);
        if (auto code = signCode(c)) {
            result.text += static_cast<char>(*code);
            i += U16_LENGTH(c);
            ++position;
            continue;
        }
        // A run of characters outside the code page is spelt together, so that each letter is
        // spelt as its neighbours make it (Кафе -> Kafe, not Kafye).
        const int32_t start = i;
        std::string alone;
        std::vector<Substitution> each;
        for (; i < text.length() && !inCodePage(i); i += U16_LENGTH(text.char32At(i))) {
            const UChar32 r = text.char32At(i);
            ++position;
            std::optional<std::string> latin;
            if (strictness == Strictness::Transliterate)
                latin = latinForms().of(icu::UnicodeString(r));
            // A mark with no Latin form goes; the letter it was on stays.
            if (!latin && strictness == Strictness::Transliterate && isMark(r)) latin = "";
            if (!latin) {
                // Named by its number as well: the reader's font may not have it either.
                const auto named = static_cast<char32_t>(r);
                result.refused = characterName(named);
                if (result.refused != codePointText(named))
                    result.refused += " (" + codePointText(named) + ")";
                result.position = position;
                return result;
            }
            matchCase(*latin, text, i + U16_LENGTH(r));
            alone += *latin;
            each.push_back({characterName(static_cast<char32_t>(r)), utf8FromCodePage(*latin)});
        }
        const icu::UnicodeString run = text.tempSubString(start, i - start);
        const auto together = latinForms().of(run);
        const std::string stored = together ? *together : alone;
        result.text += stored;
        // The report says what was stored: each character when the run is its characters spelt
        // one by one, else the run as a whole.
        if (stored == alone)
            addSubstitutions(result.substitutions, each);
        else
            addSubstitutions(result.substitutions, {{namedRun(run), utf8FromCodePage(stored)}});
    }
    return result;
}

std::string characterName(char32_t c) {
    const auto cp = static_cast<UChar32>(c);
    if (c != U' ' && (U_GET_GC_MASK(cp) & (U_GC_C_MASK | U_GC_Z_MASK | U_GC_M_MASK)) != 0)
        return codePointText(c);
    std::string out;
    icu::UnicodeString(cp).toUTF8String(out);
    return out;
}

void addSubstitutions(std::vector<Substitution>& into, const std::vector<Substitution>& more) {
    for (const Substitution& s : more)
        if (std::none_of(into.begin(), into.end(),
                         [&s](const Substitution& k) { return k.from == s.from && k.to == s.to; }))
            into.push_back(s);
}

std::string substitutionList(const std::vector<Substitution>& substitutions) {
    std::string out;
    for (const Substitution& s : substitutions) {
        if (!out.empty()) out += ", ";
        out += s.from + " -> " + (s.to.empty() ? "\"\"" : s.to);
    }
    return out;
}

std::string refusalText(const CodePageText& result, Strictness strictness) {
    if (result.invalidByte != 0)
        return "the text is not valid UTF-8 (byte " + std::to_string(result.invalidByte) + ")";
    return "the character " + result.refused + " at position " + std::to_string(result.position) +
           (strictness == Strictness::Strict ? " is not in the sign's character set"
                                             : " has no form in the sign's character set");
}

}  // namespace signcast
