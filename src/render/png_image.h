#pragma once

// Pixel images and their PNG files, through libpng.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace signcast {

// One 0xFFRRGGBB value a pixel, rows top to bottom without padding: the layout a screen's
// 32-bit buffer has, so the editor's windows copy rows rather than convert pixels.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

inline constexpr std::uint32_t kOpaque = 0xFF000000;

// nullopt when the file is missing or not a PNG file libpng can read. The files hold RGB.
std::optional<Image> readPng(const std::filesystem::path& path);
// False when the file cannot be written.
bool writePng(const std::filesystem::path& path, const Image& image);

}  // namespace signcast
