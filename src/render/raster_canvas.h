#pragma once

// A canvas over an RGB pixel buffer: what the command-line tool writes to PNG, what the tests
// compare, and what the editor's window can blit.

#include <filesystem>
#include <map>

#include "render/canvas.h"
#include "render/png_image.h"

namespace signcast {

// The bitmaps of a folder by resource number (<number>.png), read once.
class BitmapLibrary {
public:
    BitmapLibrary() = default;
    explicit BitmapLibrary(const std::filesystem::path& folder);

    // nullptr when the folder had no readable picture of that number.
    const Image* find(int resource) const;

private:
    std::map<int, Image> bitmaps_;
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

    Image image_;
    const BitmapLibrary& bitmaps_;
};

}  // namespace signcast
