#pragma once

// RGB images and their PNG files, through libpng.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace signcast {

// Three bytes a pixel (red, green, blue), rows top to bottom without padding.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

// nullopt when the file is missing or not a PNG file libpng can read.
std::optional<Image> readPng(const std::filesystem::path& path);
// False when the file cannot be written.
bool writePng(const std::filesystem::path& path, const Image& image);

}  // namespace signcast
