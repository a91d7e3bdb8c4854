// The key preview that lets a window's own handlers see every key before its focused widget.
#pragma once

#include <cstdint>
#include <functional>

class Fl_Window;

namespace toolkit {

// Sees every key-down (held keys repeat it) and key-up that reaches the window while no modal
// window is up, before any widget does; returning true keeps the key from the widgets. Keys
// come as Windows virtual-key codes and shift bits (keyboard.h).
using KeyPreview = std::function<bool(bool down, std::int16_t& keyCode, std::int16_t& shift)>;
void SetKeyPreview(Fl_Window& window, KeyPreview preview);

// For the event hook: shows the key being dispatched to the preview of its window, if any;
// true when the preview keeps it.
bool PreviewTakesKey(int event, Fl_Window* window);

}  // namespace toolkit
