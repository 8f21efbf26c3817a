#pragma once

// What the painters draw on: the editor's widgets, or a pixel buffer for files and tests.

#include <cstdint>
#include <string_view>

#include "platform/geometry.h"

namespace signcast {

// A screen colour written 0xRRGGBB, as the colour tables write it.
using Colour = std::uint32_t;

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void fillRect(const Rect& area, Colour colour) = 0;
    // The natural size of bitmap `resource`; a missing bitmap has the size of its placeholder.
    virtual Size bitmapSize(int resource) const = 0;
    // Stretches the bitmap-sized part of bitmap `resource` whose top left is (sourceX, sourceY)
    // over `destination`; source pixels outside the bitmap are black.
    virtual void drawBitmap(int resource, const Rect& destination, int sourceX, int sourceY) = 0;
    // A short label with its top left at (x, y), on a transparent background.
    virtual void drawText(int x, int y, std::string_view text, Colour colour) = 0;
};

}  // namespace signcast
