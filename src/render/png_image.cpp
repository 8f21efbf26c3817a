/*
 * Converts between PNG files and 0xFFRRGGBB pixels through libpng's simplified API. Both
 * directions pass through a packed buffer of three bytes a pixel: reading joins the bytes and sets
 * the alpha byte, writing splits each pixel and drops it.
 */
#include "render/png_image.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace signcast {

std::optional<Image> readPng(const std::filesystem::path& path) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return std::nullopt;
    // Set before PNG_IMAGE_SIZE, which takes the bytes a pixel from the format; the width and
    // height come from the header just read.
    png.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    Image image{static_cast<int>(png.width), static_cast<int>(png.height), {}};
    image.pixels.resize(rgb.size() / 3);
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = kOpaque | std::uint32_t{rgb[3 * i]} << 16 |
                          std::uint32_t{rgb[3 * i + 1]} << 8 | rgb[3 * i + 2];
    return image;
}

bool writePng(const std::filesystem::path& path, const Image& image) {
    const std::size_t count = static_cast<std::size_t>(std::max(image.width, 0)) *
                              static_cast<std::size_t>(std::max(image.height, 0));
    // Negative sides count as 0 and are refused with the empty image. Pixels beyond width times
    // height are ignored; fewer would make the loop read past the end.
    if (count == 0 || image.pixels.size() < count) return false;
    std::vector<std::uint8_t> rgb(count * 3);
    for (std::size_t i = 0; i < count; ++i) {
        rgb[3 * i] = static_cast<std::uint8_t>(image.pixels[i] >> 16);
        rgb[3 * i + 1] = static_cast<std::uint8_t>(image.pixels[i] >> 8);
        rgb[3 * i + 2] = static_cast<std::uint8_t>(image.pixels[i]);
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    // Written through a stream of our own: the library's own file writer removes the path when a
    // write fails, and the path may name a file the user keeps, or a device.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = png_image_write_to_stdio(&png, file, 0, rgb.data(), 0, nullptr) != 0;
    // fclose comes first so that the file is closed after a failed write too, and its result
    // counts because buffered bytes may reach the disk only here.
    return std::fclose(file) == 0 && written;
}

}  // namespace signcast
