// Keys as the windows' handlers see them: Windows virtual-key codes and shift bits.
#pragma once

#include <cstdint>

namespace toolkit {

// The virtual-key code of an FLTK key; a letter has one code whatever Shift and Caps Lock say.
// 0 for keys that have none.
std::int16_t VirtualKeyCode(int fltkKey);
// Shift 1, Ctrl 2, Alt 4, from FLTK's event state.
std::int16_t ShiftState(int fltkState);

}  // namespace toolkit
