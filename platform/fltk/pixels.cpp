/*
 * Puts 0x00RRGGBB pixels onto the current FLTK drawable. DrawPixels first clips, then tries one
 * XPutImage straight from memory, which needs a little-endian host and a matching true-colour
 * visual. Failing that, fl_draw_image pulls rows through ConvertRow, which PixelsToRgb turns into
 * RGB triples.
 */
#include "platform/fltk/pixels.h"

#include <bit>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

namespace toolkit {

bool DisplayTakesPixelsAsTheyAre() {
    // On a big-endian host each pixel's bytes lie in the opposite order in memory.
    if (std::endian::native != std::endian::little) return false;
    const XVisualInfo& visual = *fl_visual;
    return visual.c_class == TrueColor && visual.depth >= 24 && visual.red_mask == 0xFF0000 &&
           visual.green_mask == 0x00FF00 && visual.blue_mask == 0x0000FF && ImageByteOrder(fl_display) == LSBFirst;
}

namespace {

// Puts the width x height pixels at pixels (stride pixels a row) onto drawable at (x, y), as
// they are; false, having drawn nothing, when the display does not take them so.
bool PutPixels(Drawable drawable, GC gc, const std::uint32_t* pixels, int stride, int x, int y, int width,
               int height) {
    if (!DisplayTakesPixelsAsTheyAre()) return false;
    // The image only points at the pixels, which it never writes.
    XImage* image = XCreateImage(fl_display, fl_visual->visual, fl_visual->depth, ZPixmap, 0,
                                 const_cast<char*>(reinterpret_cast<const char*>(pixels)), width, height, 32,
                                 stride * 4);
    if (!image) return false;
    // Only 32 bits a pixel matches the layout in memory; any other size draws nothing and reports
    // false.
    const bool fits = image->bits_per_pixel == 32;
    if (fits) XPutImage(fl_display, drawable, gc, image, 0, 0, x, y, width, height);
    // Clearing the data pointer makes XDestroyImage free only the image structure, not the
    // caller's pixels.
    image->data = nullptr;
    XDestroyImage(image);
    return fits;
}

struct RowSource {
    const std::uint32_t* pixels;
    int stride;
};

void ConvertRow(void* data, int x, int y, int width, unsigned char* rgb) {
    const RowSource& source = *static_cast<RowSource*>(data);
    PixelsToRgb(source.pixels + static_cast<std::ptrdiff_t>(y) * source.stride + x, static_cast<std::size_t>(width),
                rgb);
}

}  // namespace

void PixelsToRgb(const std::uint32_t* pixels, std::size_t count, unsigned char* rgb) {
    for (std::size_t i = 0; i < count; ++i) {
        rgb[i * 3] = static_cast<unsigned char>(pixels[i] >> 16);
        rgb[i * 3 + 1] = static_cast<unsigned char>(pixels[i] >> 8);
        rgb[i * 3 + 2] = static_cast<unsigned char>(pixels[i]);
    }
}

void DrawPixels(const std::uint32_t* pixels, int width, int height, int stride, int x, int y) {
    int clipX = 0;
    int clipY = 0;
    int clipW = 0;
    int clipH = 0;
    fl_clip_box(x, y, width, height, clipX, clipY, clipW, clipH);
    if (clipW <= 0 || clipH <= 0) return;
    // Skips what the clip cut away: with stride 640, a clip starting 2 rows and 5 columns in
    // begins 2 * 640 + 5 = 1285 pixels further.
    const std::uint32_t* first = pixels + static_cast<std::ptrdiff_t>(clipY - y) * stride + (clipX - x);
    if (PutPixels(fl_window, fl_gc, first, stride, clipX, clipY, clipW, clipH)) return;
    RowSource source{first, stride};
    fl_draw_image(ConvertRow, &source, clipX, clipY, clipW, clipH, 3);
}

}  // namespace toolkit
