#pragma once

// The sign's animations as its user meets them: the animation palette that the profile's ani6
// chooses, the code letter each entry stores, and the captions of its buttons, which are the
// names the user reads and types everywhere (palette, text form, help). The captions come from
// the palette's dialog template, so the palette and the command line read the same file.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "settings/settings.h"

namespace signcast {

// Entries of the animation palette 0..15; 9 and 10 are the time and date objects.
inline constexpr int kAnimationEntries = 16;
inline constexpr int kTimeEntry = 9;
inline constexpr int kDateEntry = 10;

// The palette's control number of each entry, in entry order.
inline constexpr std::array<int, kAnimationEntries> kAnimationControls = {
    1063, 1055, 1056, 1057, 1058, 1059, 1060, 1061, 1062, 1064, 1065, 1067, 1068, 1066, 1069, 1070};

// The entry a control inserts, or -1 for any other control.
int animationEntryOfControl(int control);

// The template of the animation palette ("ANIOLD", "ANI", "ANIRGB", "ANID").
std::string animationTemplateName(const Settings& settings);

// The code letter the sign knows entry `entry` by.
char animationCode(const Settings& settings, int entry);

struct OfferedAnimation {
    int entry = 0;
    char code = 0;
    std::string caption;  // as the palette's button shows it
};

// The animations the sign's palette offers (its enabled buttons other than time and date), in
// entry order, read from the template in `templates`; nullopt when it cannot be read.
std::optional<std::vector<OfferedAnimation>> offeredAnimations(
    const Settings& settings, const std::filesystem::path& templates);

}  // namespace signcast
