#include "platform/fltk/text_label.h"

#include <X11/Xft/Xft.h>

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <cstring>
#include <string>

namespace toolkit {
namespace {

// The face FLTK was given for the font, opened unsmoothed; FLTK's names start with the style
// (blank plain, B bold, I italic, P bold italic).
XftFont* OpenSharpFont(Fl_Font font, Fl_Fontsize size) {
    const char* name = Fl::get_font(font);
    if (!name || !*name) return nullptr;
    int weight = FC_WEIGHT_MEDIUM;
    int slant = FC_SLANT_ROMAN;
    if (std::strchr(" BIP", name[0])) {
        if (name[0] == 'B' || name[0] == 'P') weight = FC_WEIGHT_BOLD;
        if (name[0] == 'I' || name[0] == 'P') slant = FC_SLANT_ITALIC;
        ++name;
    }
    return XftFontOpen(fl_display, fl_screen, FC_FAMILY, FcTypeString, name, FC_PIXEL_SIZE, FcTypeDouble,
                       static_cast<double>(size), FC_WEIGHT, FcTypeInteger, weight, FC_SLANT, FcTypeInteger, slant,
                       FC_ANTIALIAS, FcTypeBool, FcFalse, FC_HINTING, FcTypeBool, FcTrue, nullptr);
}

}  // namespace

TextLabel::TextLabel(int x, int y, int width, int height, const char* text) : Fl_Box(x, y, width, height, text) {
    box(FL_NO_BOX);
}

TextLabel::~TextLabel() {
    if (sharpFont_ && fl_display) XftFontClose(fl_display, sharpFont_);
}

void TextLabel::draw() {
    draw_box();
    if (!label()) return;
    // A palette display has no smoothing to leave out: FLTK's own drawing is the plain one.
    if (sharp_ && fl_visual->depth > 8) {
        DrawSharpText();
        return;
    }
    fl_font(labelfont(), labelsize());
    fl_color(active_r() ? labelcolor() : fl_inactive(labelcolor()));
    // FLTK's own label drawing moves a left or right aligned text 3 pixels in.
    fl_draw(label(), x(), y(), w(), h(), align() | FL_ALIGN_INSIDE);
}

void TextLabel::DrawSharpText() {
    if (!sharpFont_) sharpFont_ = OpenSharpFont(labelfont(), labelsize());
    if (!sharpFont_) return;
    const std::string text = label();
    const auto* bytes = reinterpret_cast<const FcChar8*>(text.c_str());
    XGlyphInfo extents{};
    XftTextExtentsUtf8(fl_display, sharpFont_, bytes, static_cast<int>(text.size()), &extents);
    int left = x();
    if (align() & FL_ALIGN_RIGHT) left = x() + w() - extents.xOff;
    else if (!(align() & FL_ALIGN_LEFT)) left = x() + (w() - extents.xOff) / 2;
    const int lineHeight = sharpFont_->ascent + sharpFont_->descent;
    int top = y() + (h() - lineHeight) / 2;
    if (align() & FL_ALIGN_TOP) top = y();
    else if (align() & FL_ALIGN_BOTTOM) top = y() + h() - lineHeight;

    XftDraw* target = XftDrawCreate(fl_display, fl_window, fl_visual->visual, fl_colormap);
    if (!target) return;
    // Only inside what FLTK draws now.
    if (Fl_Region clip = fl_clip_region()) XftDrawSetClip(target, clip);
    uchar red = 0, green = 0, blue = 0;
    Fl::get_color(active_r() ? labelcolor() : fl_inactive(labelcolor()), red, green, blue);
    const XRenderColor shade{static_cast<unsigned short>(red * 0x101), static_cast<unsigned short>(green * 0x101),
                             static_cast<unsigned short>(blue * 0x101), 0xffff};
    XftColor colour{};
    XftColorAllocValue(fl_display, fl_visual->visual, fl_colormap, &shade, &colour);
    XftDrawStringUtf8(target, &colour, sharpFont_, left, top + sharpFont_->ascent, bytes, static_cast<int>(text.size()));
    XftColorFree(fl_display, fl_visual->visual, fl_colormap, &colour);
    XftDrawDestroy(target);
}

}  // namespace toolkit
