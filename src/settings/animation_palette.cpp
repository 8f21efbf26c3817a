/*
 * Turns a profile's settings into the list of animations a user can pick. offeredAnimations loads
 * the dialog template that animationTemplateName chooses, walks the entries in order and pairs
 * each usable button's caption with the letter from animationCode. Nothing is kept between calls,
 * so each call loads the template again.
 */
#include "settings/animation_palette.h"

#include "platform/dialog_template.h"

namespace signcast {

int animationEntryOfControl(int control) {
    for (std::size_t i = 0; i < kAnimationControls.size(); ++i)
        if (kAnimationControls[i] == control) return static_cast<int>(i);
    return -1;
}

std::string animationTemplateName(const Settings& settings) {
    switch (settings.animationPaletteVariant) {
        case 'A':
            return "ANIOLD";
        case 'F':
            return "ANI";
        // A palette profile naming the RGB set gets the full set's palette, whose pictures it has.
        case 'N':
            return settings.isRgb() ? "ANIRGB" : "ANI";
        default:
            return "ANID";
    }
}

// Letters are not unique within one sign: on a palette sign other than model 364, entries 0, 11
// and 12 give '8', so an entry cannot be found back from its letter.
char animationCode(const Settings& settings, int entry) {
    const bool rgb = settings.isRgb();
    const bool sign364 = settings.isModel364();
    switch (entry) {
        case 1:
            return '9';
        case 2:
            return rgb || settings.eightLineProtocol() || sign364 ? 'B' : 'S';
        case 3:
            return 'U';
        case 4:
            return rgb ? 'V' : 'W';
        case 5:
            return rgb ? 'A' : 'X';
        case 6:
            return 'Y';
        case 7:
            return rgb ? 'X' : 'Z';
        case 8:
            return rgb ? 'Z' : 'V';
        case 11:
            return rgb || sign364 ? 'S' : '8';
        case 12:
            return rgb ? 'W' : sign364 ? 'A' : '8';
        case 13:
            return rgb ? 'D' : '7';
        case 14:
            return 'E';
        case 15:
            return rgb ? 'T' : 'C';
        default:
            return '8';
    }
}

std::optional<std::vector<OfferedAnimation>> offeredAnimations(
    const Settings& settings, const std::filesystem::path& templates) {
    const auto palette = loadTemplate(templates, animationTemplateName(settings));
    if (!palette) return std::nullopt;
    std::vector<OfferedAnimation> offered;
    for (int entry = 0; entry < kAnimationEntries; ++entry) {
        if (entry == kTimeEntry || entry == kDateEntry) continue;
        const TemplateControl* button =
            palette->find(kAnimationControls[static_cast<std::size_t>(entry)]);
        // A button that is absent, disabled, hidden or without a caption drops its entry, so an
        // entry number is not an index into the result.
        if (button && !button->disabled && !button->hidden && !button->caption.empty())
            offered.push_back({entry, animationCode(settings, entry), button->caption});
    }
    return offered;
}

}  // namespace signcast
