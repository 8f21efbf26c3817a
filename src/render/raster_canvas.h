#pragma once

// A canvas over a pixel buffer: what the command-line tool writes to PNG, what the tests
// compare, and what the editor's window can blit.

#include <filesystem>
#include <map>
#include <optional>

#include "render/canvas.h"
#include "render/png_image.h"

namespace signcast {

// The bitmaps of a folder by resource number (<number>.png).
class BitmapLibrary {
public:
    BitmapLibrary() = default;
    explicit BitmapLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // A picture is read the first time it is asked for, so that start-up reads none of the
    // hundred or so that a message may never show. nullptr when the folder has no readable
    // picture of that number.
    const Image* find(int resource) const;

private:
    std::filesystem::path folder_;
    mutable std::map<int, std::optional<Image>> bitmaps_;
};

class RasterCanvas final : public Canvas {
public:
    RasterCanvas(int width, int height, const BitmapLibrary& bitmaps);

    void fillRect(const Rect& area, Colour colour) override;
    Size bitmapSize(int resource) const override;
    void drawBitmap(int resource, const Rect& destination, int sourceX, int sourceY) override;
    void drawText(int x, int y, std::string_view text, Colour colour) override;

    const Image& image() const { return image_; }
    Colour pixel(int x, int y) const;  // 0 outside the buffer

private:
    void put(int x, int y, Colour colour);
    std::size_t at(int x, int y) const;  // index of a pixel inside the buffer

    Image image_;
    const BitmapLibrary& bitmaps_;
};

}  // namespace signcast
