/*
 * Opens the help at the context of the window that has the keyboard: at once for an F1 key-down,
 * or later from the message loop.
 */
#include "platform/fltk/help_key.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include "platform/fltk/form.h"
#include "platform/fltk/help.h"

namespace toolkit {

// The modal window comes first, then the top window of the focused widget, then the active form; a
// window that is not a Form gives 0.
int FocusedHelpContext() {
    Fl_Window* window = Fl::modal();
    if (!window && Fl::focus()) window = Fl::focus()->top_window();
    if (!window) window = ActiveForm();
    const Form* form = dynamic_cast<const Form*>(window);
    return form ? form->HelpContext() : 0;
}

void SendHelpKey() {
    // A zero-second timeout runs from the event loop, so the context is read from whichever window
    // has the focus then.
    Fl::add_timeout(0.0, [](void*) { OpenHelp(FocusedHelpContext()); });
}

bool IsHelpKey() { return Fl::event_key() == FL_F + 1; }

bool OpenHelpOnKey(int event) {
    if (event != FL_KEYDOWN || !IsHelpKey()) return false;
    OpenHelp(FocusedHelpContext());
    return true;
}

}  // namespace toolkit
