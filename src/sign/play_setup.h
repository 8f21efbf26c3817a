#pragma once

// What a playback needs from the workspace: the sign the profile describes, the animations'
// pictures, and a transmission taken into the sign's memory and played. The editor's Play window
// and `signcast-cli play` set up their Player here.

#include <cstdint>
#include <span>

#include "render/raster_canvas.h"
#include "settings/settings.h"
#include "sign/player.h"

namespace signcast {

SignModel signModelFor(const Settings& settings);
PlayerSign playerSignFor(const Settings& settings);

// The pictures the edit surface shows for the profile's animations, as faces of dots.
AnimationPictures animationPictures(const Settings& settings, const BitmapLibrary& bitmaps);

// Takes the transmission as the sign would and plays what it then runs. False, with nothing
// played, when the sign refused it: the two ends of the wire disagree.
bool playTransmission(std::span<const std::uint8_t> transmission, const SignModel& model,
                      const SignLog& log, Player& player);

}  // namespace signcast
