/*
 * Turns the profile's settings and the bitmaps into what a Player is built from, and gives it a
 * transmission to play. The sign's description and the animation faces go into the Player first;
 * playTransmission then reads the bytes into a sign memory of its own, which must be made for the
 * same model.
 */
#include "sign/play_setup.h"

#include <algorithm>

#include "protocol/protocol_level.h"
#include "render/animations.h"

namespace signcast {
namespace {

SignFace pictureFace(const Image& picture) {
    SignFace face;
    // The division drops a remainder narrower than a whole dot cell.
    face.columns = picture.width / kAnimationPicturePitch;
    face.rows = picture.height / kAnimationPicturePitch;
    face.dots.assign(static_cast<std::size_t>(face.columns * face.rows), SignFace::kDark);
    for (int y = 0; y < face.rows; ++y)
        for (int x = 0; x < face.columns; ++x) {
            // A dot's centre; the picture's black between the dots is no dot.
            const std::size_t at = static_cast<std::size_t>(
                (y * kAnimationPicturePitch + 1) * picture.width + x * kAnimationPicturePitch + 1);
            // A picture with fewer pixels than its size calls for gives dark dots instead of a
            // read past the end.
            const std::uint32_t colour =
                at < picture.pixels.size() ? picture.pixels[at] & 0xFFFFFFu : 0;
            if (colour != 0) face.dots[static_cast<std::size_t>(y * face.columns + x)] = colour;
        }
    return face;
}

}  // namespace

SignModel signModelFor(const Settings& settings) {
    return {settings.signature, {protocolLevelFor(settings.protocol), settings.pageSize()}};
}

PlayerSign playerSignFor(const Settings& settings) {
    return {settings.xres, settings.yres, std::max(1, settings.numberOfLines), settings.protocol,
            signModelFor(settings)};
}

AnimationPictures animationPictures(const Settings& settings, const BitmapLibrary& bitmaps) {
    AnimationPictures pictures;
    // A letter with no picture number or no bitmap is left out of the map; the Player then shows
    // just the header on that animation's page.
    for (char letter : kAnimationLetters)
        if (const int number = animationPicture(settings, letter, false); number != 0)
            if (const Image* picture = bitmaps.find(number))
                pictures[letter] = pictureFace(*picture);
    return pictures;
}

bool playTransmission(std::span<const std::uint8_t> transmission, const SignModel& model,
                      const SignLog& log, Player& player) {
    SignMemory memory(model, log);
    memory.receive(transmission);
    // Checked before play, so that a refusal leaves the Player with what it had.
    if (memory.rejected() != 0) return false;
    player.play(memory);
    return true;
}

}  // namespace signcast
