#include "platform/transliteration.h"

#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <map>
#include <memory>
#include <optional>

#include "platform/codepage.h"

namespace signcast {
namespace {

// Russian spelt as English readers say it (щ -> shch), every other script by ICU's general rules.
constexpr const char* kToLatin = "Russian-Latin/BGN; Any-Latin";

// Made once: building a transliterator parses its rules.
class LatinForms {
public:
    LatinForms() {
        UErrorCode status = U_ZERO_ERROR;
        anyLatin_.reset(icu::Transliterator::createInstance(kToLatin, UTRANS_FORWARD, status));
        status = U_ZERO_ERROR;
        latinAscii_.reset(
            icu::Transliterator::createInstance("Latin-ASCII", UTRANS_FORWARD, status));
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
            if (auto code = cp1252FromUnicode(static_cast<char32_t>(l))) {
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
                auto code = cp1252FromUnicode(static_cast<char32_t>(p));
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

std::string utf8Of(UChar32 c) {
    std::string out;
    icu::UnicodeString(c).toUTF8String(out);
    return out;
}

std::string utf8FromCodePage(std::string_view text) {
    std::string out;
    for (char c : text) appendUtf8(out, static_cast<std::uint8_t>(c));
    return out;
}

}  // namespace

CodePageText toCodePage(std::string_view utf8, Strictness strictness) {
    CodePageText result;
    UErrorCode status = U_ZERO_ERROR;
    int32_t units = 0;
    u_strFromUTF8(nullptr, 0, &units, utf8.data(), static_cast<int32_t>(utf8.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) {
        result.invalidUtf8 = true;
        return result;
    }
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    const auto inCodePage = [&text](int32_t i) {
        return cp1252FromUnicode(static_cast<char32_t>(text.char32At(i))).has_value();
    };
    std::map<UChar32, bool> reported;
    int position = 0;
    for (int32_t i = 0; i < text.length();) {
        const UChar32 c = text.char32At(i);
        if (auto code = cp1252FromUnicode(static_cast<char32_t>(c))) {
            result.text += static_cast<char>(*code);
            i += U16_LENGTH(c);
            ++position;
            continue;
        }
        // A run of characters outside the code page is spelt together, so that each letter is
        // spelt as its neighbours make it (Кафе -> Kafe, not Kafye); each is reported alone.
        const int32_t start = i;
        std::string alone;
        for (; i < text.length() && !inCodePage(i); i += U16_LENGTH(text.char32At(i))) {
            const UChar32 r = text.char32At(i);
            ++position;
            std::optional<std::string> latin;
            if (strictness == Strictness::Transliterate)
                latin = latinForms().of(icu::UnicodeString(r));
            if (!latin) {
                result.refused = utf8Of(r);
                result.position = position;
                return result;
            }
            matchCase(*latin, text, i + U16_LENGTH(r));
            alone += *latin;
            if (!reported[r]) {
                reported[r] = true;
                result.substitutions.push_back({utf8Of(r), utf8FromCodePage(*latin)});
            }
        }
        const auto together = latinForms().of(text.tempSubString(start, i - start));
        result.text += together ? *together : alone;
    }
    return result;
}

std::string substitutionList(const std::vector<Substitution>& substitutions) {
    std::string out;
    for (const Substitution& s : substitutions) {
        if (!out.empty()) out += ", ";
        out += s.from + " -> " + s.to;
    }
    return out;
}

std::string refusalText(const CodePageText& result) {
    if (result.invalidUtf8) return "the text is not valid UTF-8";
    return "the character " + result.refused + " at position " + std::to_string(result.position);
}

}  // namespace signcast
