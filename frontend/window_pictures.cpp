/*
 * Hands the built-in pictures to the window toolkit by name: one image of a named list, or an
 * empty 0 by 0 picture when the list has no such image.
 */
#include "frontend/window_pictures.h"

#include "resources/pictures.h"

toolkit::Picture WindowPicture(std::string_view name, int index) {
    const resources::PictureList list = resources::FindPictures(name);
    const std::uint32_t* pixels = list.Image(index);
    if (!pixels) return toolkit::Picture(0, 0, nullptr, std::string(name));
    return toolkit::Picture(list.width, list.height, pixels, std::string(name));
}

int WindowPictureCount(std::string_view name) { return resources::FindPictures(name).count; }
