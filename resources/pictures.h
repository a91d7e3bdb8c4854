// The pictures built into the program: each a list of equally sized images.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace resources {

struct PictureList {
    int width = 0;
    int height = 0;
    int count = 0;  // 0: no picture of that name
    const std::uint32_t* pixels = nullptr;  // count images one after the other, 0x00RRGGBB

    std::size_t PixelsPerImage() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height); }
    // The pixels of image index (from 0); null when the list has no such image.
    const std::uint32_t* Image(int index) const {
        if (!pixels || index < 0 || index >= count) return nullptr;
        return pixels + PixelsPerImage() * static_cast<std::size_t>(index);
    }
};

// The list of the given name ("ship1", "misc", ...).
PictureList FindPictures(std::string_view name);

}  // namespace resources
