/*
 * Drops the player's input once the program is ending. HeldBackForEnd joins the ending flag from
 * program_end with a fixed list of FLTK events that come from the mouse, the keyboard, a close
 * request or drag and drop.
 */
#include "platform/fltk/end_input.h"

#include <FL/Enumerations.H>

#include "platform/program_end.h"

namespace toolkit {
namespace {

// Any event not listed, such as focus, show or hide, is still dispatched.
bool PlayerInput(int event) {
    switch (event) {
        case FL_PUSH:
        case FL_RELEASE:
        case FL_DRAG:
        case FL_MOVE:
        case FL_MOUSEWHEEL:
        case FL_KEYDOWN:
        case FL_KEYUP:
        case FL_SHORTCUT:
        case FL_CLOSE:
        case FL_PASTE:
        case FL_DND_ENTER:
        case FL_DND_DRAG:
        case FL_DND_LEAVE:
        case FL_DND_RELEASE:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool HeldBackForEnd(int event) { return platform::ProgramEnding() && PlayerInput(event); }

}  // namespace toolkit
