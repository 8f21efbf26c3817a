/*
 * Turns stored animation code letters into picture resources and looks up animation names and
 * offered entries. A letter first becomes a number in one of two tables, chosen by whether the
 * sign is RGB, and that number then indexes the picture set the profile's palette variant selects.
 * The lookups keep no state, and each has a result for "none": 0, an empty name or a null pointer.
 */
#include "render/animations.h"

#include <algorithm>
#include <array>

namespace signcast {

int animationPicture(const Settings& settings, int codeLetter, bool highlighted) {
    // The picture's number in the profile's set, by the letter's place in kAnimationLetters.
    static constexpr std::array<int, kAnimationLetters.size()> kPaletteNumbers{
        1, 2, 3, 4, 5, 6, 7, 8, -1, 10, 11, 12, 13, 0, 0};
    // Both number tables run parallel to kAnimationLetters, so a new letter needs a number at the
    // same place in each. On an RGB sign 'W' is at place 4, gets number 10 and so shows picture
    // 300.
    static constexpr std::array<int, kAnimationLetters.size()> kRgbNumbers{
        1, 2, 3, 4, 10, 7, 6, 8, 9, 5, 0, 12, 0, 11, 13};
    const std::size_t letter = kAnimationLetters.find(static_cast<char>(codeLetter));
    int number = 0;
    // The range check matters because the cast to char drops high bits: 313 would otherwise be
    // found as '9'. A code that fails here keeps number 0, which is the set's first picture, not
    // "no picture".
    if (codeLetter > 0 && codeLetter < 256 && letter != std::string_view::npos) {
        number = settings.isRgb() ? kRgbNumbers[letter] : kPaletteNumbers[letter];
        // Only 'S' in the palette table is -1. It must be replaced before the conversion to an
        // unsigned index below.
        if (number < 0) number = settings.isModel364() ? 9 : 2;
    }

    struct Pair {
        int normal;
        int highlighted;
    };
    static constexpr std::array<Pair, 9> kOld{{{202, 203},
                                               {204, 205},
                                               {207, 208},
                                               {210, 211},
                                               {212, 213},
                                               {215, 216},
                                               {218, 219},
                                               {221, 222},
                                               {224, 225}}};
    static constexpr std::array<Pair, 11> kFull{{{202, 203},
                                                 {204, 205},
                                                 {206, 209},
                                                 {210, 211},
                                                 {212, 213},
                                                 {214, 217},
                                                 {218, 219},
                                                 {220, 223},
                                                 {224, 225},
                                                 {234, 241},
                                                 {237, 239}}};
    static constexpr std::array<int, 14> kRgb{293, 294, 295, 337, 292, 336, 305,
                                              297, 298, 299, 300, 303, 301, 302};
    const auto i = static_cast<std::size_t>(number);
    switch (settings.animationPaletteVariant) {
        case 'A':
            // The sets differ in length, so the same number can have a picture in one and none in
            // another: 9 gives 0 here but 234 or 241 under 'F'.
            if (i < kOld.size()) return highlighted ? kOld[i].highlighted : kOld[i].normal;
            return 0;
        case 'F':
            if (i < kFull.size()) return highlighted ? kFull[i].highlighted : kFull[i].normal;
            return 0;
        case 'N':
            // These profiles load no highlighted pictures; a selected one shows as it is.
            return settings.isRgb() && i < kRgb.size() ? kRgb[i] : 0;
        default:
            return 0;
    }
}

std::string_view profileAnimationName(const Settings& settings, int entry) {
    // ani6 names none: only its first letter means anything (it chooses the palette).
    const int index = entry <= 8 ? entry : entry - 2;
    // Entries above 8 sit two places lower in the list, so entry 11 reads element 9. These tests
    // must precede the indexing below.
    if (entry == 5 || entry == kTimeEntry || entry == kDateEntry || index < 0 ||
        index >= static_cast<int>(settings.animations.size()) || (!settings.isRgb() && entry > 8))
        return {};
    return settings.animations[static_cast<std::size_t>(index)];
}

// The result points into the caller's vector, so it is valid only while that vector is alive and
// not reallocated. The first match wins.
const OfferedAnimation* offeredAnimationWithCode(const std::vector<OfferedAnimation>& animations,
                                                 int code) {
    const auto found = std::find_if(animations.begin(), animations.end(), [code](const auto& a) {
        // Where char is signed, a letter above 127 would be negative and never equal a code of 128
        // to 255 without this cast.
        return static_cast<unsigned char>(a.code) == code;
    });
    return found == animations.end() ? nullptr : &*found;
}

}  // namespace signcast
