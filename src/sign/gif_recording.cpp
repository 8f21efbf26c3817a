/*
 * Renders a Player's playback frame by frame and writes it as an endlessly looping GIF. writeGif
 * goes through the frames twice: first over the bare faces to gather the colours of one shared
 * table, then over the painted canvas to turn pixels into entries of that table. Both passes and
 * the delays use the same clamped rate, so they agree on when frame k shows. A failed step ends
 * the writing, but the file is still closed.
 */
#include "sign/gif_recording.h"

#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "render/raster_canvas.h"
#include "store/colours.h"

namespace signcast {
namespace {

// The lower bound matters as much as the upper one: the frame times are divided by the rate.
int clampFps(int fps) { return std::clamp(fps, 1, kMaxGifFps); }

// The global colour table: black, the unlit dots, then every colour a dot shows in the
// recording, up to 256; a further colour takes the nearest one in the table.
class GifPalette {
public:
    // Colours enter in the order they are first seen and repeats are skipped, so the two that
    // writeGif puts in front are sure of an exact entry.
    explicit GifPalette(const std::vector<std::uint32_t>& colours) {
        for (std::uint32_t c : colours) {
            if (index_.count(c) != 0) continue;
            if (colours_.size() < 256) {
                index_[c] = static_cast<std::uint8_t>(colours_.size());
                colours_.push_back(c);
            } else {
                index_[c] = nearest(c);
            }
        }
    }
    // A colour that was not gathered is matched once and then remembered in index_.
    std::uint8_t operator[](std::uint32_t colour) {
        auto it = index_.find(colour);
        if (it != index_.end()) return it->second;
        return index_[colour] = nearest(colour);
    }
    const std::vector<std::uint32_t>& colours() const { return colours_; }

private:
    // On equal distance the lower entry wins. The table must hold at least one colour.
    std::uint8_t nearest(std::uint32_t c) const {
        std::size_t best = 0;
        for (std::size_t k = 1; k < colours_.size(); ++k)
            if (squaredDistance(colours_[k], c) < squaredDistance(colours_[best], c)) best = k;
        return static_cast<std::uint8_t>(best);
    }

    std::vector<std::uint32_t> colours_;
    std::map<std::uint32_t, std::uint8_t> index_;
};

double frameTime(int k, int fps) { return static_cast<double>(k) / fps; }

}  // namespace

int gifFrameCount(const Player& player, const GifRecording& recording) {
    const double seconds = recording.seconds > 0 ? recording.seconds : player.loopSeconds();
    // Rounds up so that a part of a frame gets a whole one: 2.01 s at 25 fps is 50.25, so 51
    // frames. Taking off 1e-9 keeps rounding noise just above a whole number from adding a frame.
    // An empty playback still gives one frame.
    return std::max(1, static_cast<int>(std::ceil(seconds * clampFps(recording.fps) - 1e-9)));
}

std::vector<int> gifDelays(int frames, int fps) {
    fps = clampFps(fps);
    // Each delay is the difference of two rounded end times, so rounding errors do not add up: at
    // 30 fps the ends 3, 7 and 10 give the delays 3, 4 and 3.
    std::vector<int> delays;
    for (int k = 0; k < frames; ++k)
        delays.push_back(
            static_cast<int>(std::lround((k + 1) * 100.0 / fps) - std::lround(k * 100.0 / fps)));
    return delays;
}

bool writeGif(const std::filesystem::path& path, const Player& player,
              const GifRecording& recording) {
    const int fps = clampFps(recording.fps);
    const int frames = gifFrameCount(player, recording);
    const std::vector<int> delays = gifDelays(frames, fps);
    const Zoom& zoom = recording.zoom;
    const int width = player.sign().columns * zoom.pitch, height = player.sign().rows * zoom.pitch;

    // The colours first, from the faces alone, so that the table is known before any frame.
    std::vector<std::uint32_t> colours{0x000000, kUnlitDot};
    SignFace face;
    for (int k = 0; k < frames; ++k) {
        player.faceAt(frameTime(k, fps), face);
        for (std::uint32_t dot : face.dots)
            if (dot != SignFace::kDark) colours.push_back(dot);
    }
    GifPalette palette(colours);

    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    if (gif == nullptr) return false;
    // GIF89 is the version that knows the extension blocks written below.
    EGifSetGifVersion(gif, true);
    ColorMapObject* map = GifMakeMapObject(256, nullptr);
    for (std::size_t k = 0; k < 256; ++k) {
        // The table has a fixed 256 entries; those past the gathered colours are filled with
        // black.
        const std::uint32_t c = k < palette.colours().size() ? palette.colours()[k] : 0;
        map->Colors[k] = {static_cast<GifByteType>(c >> 16), static_cast<GifByteType>(c >> 8),
                          static_cast<GifByteType>(c)};
    }
    bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK;
    // Loop for ever.
    static const GifByteType kNetscape[] = "NETSCAPE2.0";
    // The sub-block's number, then the loop count in two bytes, where 0 means without end.
    static const GifByteType kLoop[] = {1, 0, 0};
    ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, 11, kNetscape) == GIF_OK &&
         EGifPutExtensionBlock(gif, 3, kLoop) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;

    BitmapLibrary noBitmaps;
    RasterCanvas canvas(width, height, noBitmaps);
    std::vector<GifByteType> line(static_cast<std::size_t>(width));
    for (int k = 0; ok && k < frames; ++k) {
        GraphicsControlBlock control{};
        // Each frame covers the whole picture, so nothing of the one before needs clearing.
        control.DisposalMode = DISPOSAL_UNSPECIFIED;
        control.DelayTime = delays[static_cast<std::size_t>(k)];
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        const std::size_t size = EGifGCBToExtension(&control, extension);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(size), extension) ==
                 GIF_OK &&
             EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
        player.draw(frameTime(k, fps), canvas, zoom);
        for (int y = 0; ok && y < height; ++y) {
            // The mask leaves the 24 colour bits by which the palette is keyed.
            for (int x = 0; x < width; ++x)
                line[static_cast<std::size_t>(x)] = palette[canvas.pixel(x, y) & 0xFFFFFFu];
            ok = EGifPutLine(gif, line.data(), width) == GIF_OK;
        }
    }
    GifFreeMapObject(map);
    // Closing writes the end of the file, so its failure counts too; it also happens after a
    // failed frame, to release the file.
    const bool closed = EGifCloseFile(gif, &error) == GIF_OK;
    return ok && closed;
}

}  // namespace signcast
