/*
 * Holds one preview handler for one window; the event hook asks it about each key event meant for
 * that window.
 */
#include "platform/fltk/key_preview.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include "platform/fltk/keyboard.h"

namespace toolkit {
namespace {

Fl_Window* previewWindow = nullptr;
KeyPreview preview;

}  // namespace

void SetKeyPreview(Fl_Window& window, KeyPreview handler) {
    previewWindow = &window;
    preview = std::move(handler);
}

bool PreviewTakesKey(int event, Fl_Window* window) {
    // While another window is modal, the preview stays silent, so keys typed into a dialog never
    // reach it.
    const bool blocked = Fl::modal() && Fl::modal() != previewWindow;
    if (!preview || window != previewWindow || blocked) return false;
    std::int16_t code = VirtualKeyCode(Fl::event_key());
    std::int16_t shift = ShiftState(Fl::event_state());
    return preview(event == FL_KEYDOWN, code, shift);
}

}  // namespace toolkit
