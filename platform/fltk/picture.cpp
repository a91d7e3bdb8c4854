#include "platform/fltk/picture.h"

#include <algorithm>
#include <vector>

#include <FL/Fl_RGB_Image.H>
#include <FL/fl_draw.H>

#include "platform/fltk/pixels.h"

namespace toolkit {

struct Picture::Converted {
    std::vector<unsigned char> rgb;
    std::unique_ptr<Fl_RGB_Image> image;
};

// A zero or negative size drops the pixels, so Image returns null and Draw draws nothing.
Picture::Picture(int width, int height, const std::uint32_t* pixels, std::string standInWord)
    : width_(width), height_(height), pixels_(width > 0 && height > 0 ? pixels : nullptr),
      standInWord_(std::move(standInWord)) {}

const Fl_RGB_Image* Picture::Image() const {
    if (!pixels_) return nullptr;
    // Buffer and image sit in one shared object, which copies of the Picture share; the image,
    // declared second, is destroyed before the buffer it reads.
    if (!image_) {
        auto made = std::make_shared<Converted>();
        const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
        made->rgb.resize(count * 3);
        PixelsToRgb(pixels_, count, made->rgb.data());
        made->image = std::make_unique<Fl_RGB_Image>(made->rgb.data(), width_, height_, 3);
        image_ = std::move(made);
    }
    return image_->image.get();
}

void Picture::Draw(int x, int y) const {
    if (pixels_) {
        DrawPixels(pixels_, width_, height_, width_, x, y);
        return;
    }
    if (width_ <= 0 || height_ <= 0) return;
    fl_color(fl_rgb_color(255, 255, 0));
    fl_rectf(x, y, width_, height_);
    fl_color(FL_BLACK);
    // The font is two thirds of the height, kept within 8 to 18: a box 30 high gets 20, clamped to
    // 18.
    fl_font(FL_HELVETICA_BOLD, std::clamp(height_ * 2 / 3, 8, 18));
    fl_draw(standInWord_.c_str(), x, y, width_, height_, FL_ALIGN_CENTER | FL_ALIGN_CLIP);
}

}  // namespace toolkit
