// The held keys of the keyboard as the windows see them: a key held since before a window came
// up does nothing at all, its release included, and a held key's repeats click no button and
// type nothing.
#pragma once

#include "platform/fltk/held_keys.h"

namespace toolkit {

// A window comes up: the keys down now do nothing in it, nor anywhere, until pressed again.
void HoldOverKeysDown();

// Follows the key-down or key-up being dispatched. A key-up is Fresh unless held over.
HeldKeys::Press TrackKey(int event);
// True when the key event is to be dropped.
bool HeldKeyDoesNothing(HeldKeys::Press press);

}  // namespace toolkit
