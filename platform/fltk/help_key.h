// F1: the help file opens at the help context of the window that has the focus.
#pragma once

namespace toolkit {

// Sends F1 to the program without waiting: the help opens from the message loop, at the help
// context of the window that has the focus then.
void SendHelpKey();

// Help context of the window that has the focus (a modal one first), 0 when none has one.
int FocusedHelpContext();

// For the event hook: whether the key being dispatched is F1, and F1 pressed anywhere opening
// the help (true when it did).
bool IsHelpKey();
bool OpenHelpOnKey(int event);

}  // namespace toolkit
