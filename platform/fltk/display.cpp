#include "platform/fltk/display.h"

#include <X11/Xft/Xft.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <FL/Fl.H>
#include <FL/x.H>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace toolkit {
namespace {

// On a palette display anti-aliased text is drawn as solid boxes over coloured backgrounds;
// plain rendering keeps every message readable there.
void UsePlainTextOnPaletteDisplays() {
    if (DefaultDepth(fl_display, fl_screen) > 8) return;
    FcPattern* defaults = FcPatternCreate();
    FcPatternAddBool(defaults, XFT_RENDER, FcFalse);
    XftDefaultSet(fl_display, defaults);
}

// FLTK reads its options the first time a widget asks for one, and writes its preference files
// back at once, changed or not: ~/.fltk/ always, /etc/fltk/ as root. The game writes nothing
// outside its own folder, so they are read once here where no file can be written: from a home
// that cannot hold a folder and, as root, with the rights of nobody.
void ReadToolkitOptionsWritingNothing() {
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    setenv("HOME", "/dev/null", 1);
    const uid_t user = geteuid();
    constexpr uid_t Nobody = 65534;
    const bool asNobody = user == 0 && seteuid(Nobody) == 0;
    Fl::option(Fl::OPTION_VISIBLE_FOCUS);
    if (asNobody && seteuid(user) != 0) std::abort();  // cannot fail: the saved user is root
    if (home) {
        setenv("HOME", savedHome.c_str(), 1);
    } else {
        unsetenv("HOME");
    }
}

}  // namespace

void OpenDisplay() {
    if (fl_display) return;
    ReadToolkitOptionsWritingNothing();
    fl_open_display();
    UsePlainTextOnPaletteDisplays();
    // A held key repeats its key-down alone, without the key-up X would otherwise send before
    // each: a repeat is then told from a new press however the events arrive.
    XkbSetDetectableAutoRepeat(fl_display, True, nullptr);
}

ColourFormat DisplayColourFormat() {
    OpenDisplay();
    // X has no separate colour planes: a pixel's bits are all in one.
    return {DefaultDepth(fl_display, fl_screen), 1};
}

}  // namespace toolkit
