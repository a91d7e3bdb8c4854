#include "platform/fltk/event_hook.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include "platform/fltk/end_input.h"
#include "platform/fltk/held_key_filter.h"
#include "platform/fltk/help_key.h"
#include "platform/fltk/key_preview.h"

namespace toolkit {
namespace {

int Dispatch(int event, Fl_Window* window) {
    if (HeldBackForEnd(event)) return 1;
    if (event == FL_KEYDOWN || event == FL_KEYUP) {
        const HeldKeys::Press press = TrackKey(event);
        const bool heldOver = press == HeldKeys::Press::HeldOver;
        // The game sees every press and repeat of its keys, and every release, which only stops
        // what the key started. The preview may keep a key from the controls, but not F1.
        if (!(heldOver && event == FL_KEYDOWN) && PreviewTakesKey(event, window) && !IsHelpKey()) return 1;
        if (HeldKeyDoesNothing(press)) return 1;
        if (OpenHelpOnKey(event)) return 1;
    }
    return Fl::handle_(event, window);
}

}  // namespace

void InstallEventHook() { Fl::event_dispatch(Dispatch); }

}  // namespace toolkit
