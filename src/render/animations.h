#pragma once

// The animations in one place. What the profile decides stays in settings/animation_palette.h:
// the palette's entries, the code letter each entry stores and the captions of its buttons, which
// are the animations' names. Built on that, here: every code letter a message may hold, the
// picture each letter shows on the edit surface and in the player, the name the profile gave an
// entry, and the offered animation a stored code stands for.

#include <string_view>
#include <vector>

#include "settings/animation_palette.h"

namespace signcast {

// Every code letter the palettes store, in the order of the picture tables.
inline constexpr std::string_view kAnimationLetters = "9BUVWXYZSA7ECDT";

// The dots of an animation picture stand this many pixels apart.
inline constexpr int kAnimationPicturePitch = 6;

// The bitmap resource of an animation picture, or 0 when the profile loads none for it.
int animationPicture(const Settings& settings, int codeLetter, bool highlighted);

// The name that scripts written before the palette's captions were the names gave entry
// `entry`: the profile's ani1..ani9 and, on RGB signs, ani12..ani16; empty for none.
std::string_view profileAnimationName(const Settings& settings, int entry);

// The animation of `animations` that code `code` stands for, or nullptr when none does.
const OfferedAnimation* offeredAnimationWithCode(const std::vector<OfferedAnimation>& animations,
                                                 int code);

}  // namespace signcast
