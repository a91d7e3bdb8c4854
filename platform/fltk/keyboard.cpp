/*
 * Turns FLTK key numbers and event-state bits into virtual-key codes and shift bits. Letters,
 * digits, keypad digits and function keys go by range arithmetic; every other key goes through a
 * table lookup.
 */
#include "platform/fltk/keyboard.h"

#include <FL/Enumerations.H>

namespace toolkit {
namespace {

// One table row: an FLTK key and the code it becomes; several keys may share a code, as both Enter
// keys give 13.
struct KeyCode {
    int fltk;
    std::int16_t code;
};

constexpr KeyCode NamedKeys[] = {
    {FL_BackSpace, 8},   {FL_Tab, 9},         {FL_Enter, 13},     {FL_KP_Enter, 13},  {FL_Shift_L, 16},
    {FL_Shift_R, 16},    {FL_Control_L, 17},  {FL_Control_R, 17}, {FL_Alt_L, 18},     {FL_Alt_R, 18},
    {FL_Pause, 19},      {FL_Caps_Lock, 20},  {FL_Escape, 27},    {' ', 32},          {FL_Page_Up, 33},
    {FL_Page_Down, 34},  {FL_End, 35},        {FL_Home, 36},      {FL_Left, 37},      {FL_Up, 38},
    {FL_Right, 39},      {FL_Down, 40},       {FL_Print, 44},     {FL_Insert, 45},    {FL_Delete, 46},
    {FL_Meta_L, 91},     {FL_Meta_R, 92},     {FL_Menu, 93},      {FL_KP + '*', 106}, {FL_KP + '+', 107},
    {FL_KP + '-', 109},  {FL_KP + '.', 110},  {FL_KP + '/', 111}, {FL_Num_Lock, 144}, {FL_Scroll_Lock, 145},
    {';', 186},          {'=', 187},          {',', 188},         {'-', 189},         {'.', 190},
    {'/', 191},          {'`', 192},          {'[', 219},         {'\\', 220},        {']', 221},
    {'\'', 222},
};

}  // namespace

std::int16_t VirtualKeyCode(int key) {
    // FLTK reports letters in lower case; 'a' becomes 'A'.
    if (key >= 'a' && key <= 'z') return static_cast<std::int16_t>(key - 'a' + 'A');
    if (key >= '0' && key <= '9') return static_cast<std::int16_t>(key);
    // Keypad digits count up from 96: FL_KP + '7' gives 96 + 7 = 103.
    if (key >= FL_KP + '0' && key <= FL_KP + '9') return static_cast<std::int16_t>(96 + key - (FL_KP + '0'));
    // FL_F + n gives 111 + n, so F1 is 112; the strict lower bound leaves FL_F itself to the
    // table, where it is absent, giving 0.
    if (key > FL_F && key <= FL_F + 24) return static_cast<std::int16_t>(111 + key - FL_F);
    // Linear search over the small table; the first match wins.
    for (const KeyCode& named : NamedKeys) {
        if (named.fltk == key) return named.code;
    }
    return 0;
}

std::int16_t ShiftState(int state) {
    std::int16_t shift = 0;
    if (state & FL_SHIFT) shift |= 1;
    if (state & FL_CTRL) shift |= 2;
    if (state & FL_ALT) shift |= 4;
    return shift;
}

}  // namespace toolkit
