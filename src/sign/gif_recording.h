#pragma once

// The Player's playback written as an animated GIF: for the command line, for signsim's record
// of what it runs, and for bug reports.

#include <filesystem>
#include <vector>

#include "sign/player.h"

namespace signcast {

struct GifRecording {
    double seconds = 0;  // 0: one full loop
    int fps = 25;        // at most 50: a GIF counts its delays in hundredths of a second
    Zoom zoom = zoomFor(0);
};

inline constexpr int kMaxGifFps = 50;

// The frames a recording holds, and the delay of each in hundredths of a second: frame k shows
// from k / fps, so that the delays add up to the recording's length.
int gifFrameCount(const Player& player, const GifRecording& recording);
std::vector<int> gifDelays(int frames, int fps);

// False when the file cannot be written.
bool writeGif(const std::filesystem::path& path, const Player& player,
              const GifRecording& recording);

}  // namespace signcast
