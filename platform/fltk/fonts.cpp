#include "platform/fltk/fonts.h"

#include <FL/Fl.H>

namespace toolkit {

void LoadFonts() {
    // Xft names: the first character is the style (blank plain, B bold, P bold italic).
    Fl::set_font(Arial, " Arial");
    Fl::set_font(ArialBold, "BArial");
    Fl::set_font(SmallFonts, " Arial Narrow");
    Fl::set_font(ArialBoldItalic, "PArial");
}

}  // namespace toolkit
