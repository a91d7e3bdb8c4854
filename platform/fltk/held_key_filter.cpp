#include "platform/fltk/held_key_filter.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/x.H>

namespace toolkit {
namespace {

HeldKeys heldKeys;

// The keyboard's number of the key whose event is being dispatched; 0 for a key that no key of
// the keyboard gave (text an input method composed).
unsigned EventKeyCode() {
    if (!fl_xevent || (fl_xevent->type != KeyPress && fl_xevent->type != KeyRelease)) return 0;
    return fl_xevent->xkey.keycode;
}

// Keys whose repeats only move a caret, a slider or a scroll bar on.
bool MovingKey(int key) {
    switch (key) {
        case FL_Left:
        case FL_Right:
        case FL_Up:
        case FL_Down:
        case FL_Page_Up:
        case FL_Page_Down:
        case FL_Home:
        case FL_End:
            return true;
        default:
            return false;
    }
}

}  // namespace

void HoldOverKeysDown() {
    if (!fl_display) return;
    char keymap[32];
    XQueryKeymap(fl_display, keymap);
    heldKeys.WindowComesUp([&](unsigned key) { return key < 256 && (keymap[key / 8] >> (key % 8) & 1) != 0; });
}

HeldKeys::Press TrackKey(int event) {
    const unsigned key = EventKeyCode();
    if (key == 0) return HeldKeys::Press::Fresh;
    if (event == FL_KEYDOWN) return heldKeys.Down(key);
    return heldKeys.Up(key) ? HeldKeys::Press::HeldOver : HeldKeys::Press::Fresh;
}

bool HeldKeyDoesNothing(HeldKeys::Press press) {
    if (press == HeldKeys::Press::HeldOver) return true;
    return press == HeldKeys::Press::Repeat && !MovingKey(Fl::event_key());
}

}  // namespace toolkit
