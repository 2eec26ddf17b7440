// The mouse driver interface: one request at a time, the presence test made
// until a mouse is found, the pointer in driver points or text cells, and the
// mouse cursor switched on and off.
#pragma once

#include <cstdint>

#include "kombi/window/window_state.h"

namespace kombi {

// Button states, the driver's button word: bit 0 the left button, bit 1 the
// right one, bit 2 the middle one, each set while the button is held. The
// start-up gives the first three their system names too (mouse_left,
// mouse_right, mouse_both); these hold before it has run.
inline constexpr int16_t button_none = 0;
inline constexpr int16_t button_left = 1;
inline constexpr int16_t button_right = 2;
inline constexpr int16_t button_both = 3;  // left and right together
inline constexpr int16_t button_middle = 4;

// Members of window_state (kombi/window/window_state.h).
inline int16_t& MousePresent = window_state.MousePresent;
inline int16_t& MouseVisible = window_state.MouseVisible;

// How a program asks for the mouse: MousePresent is 0 until a MOUSECALL has
// found one, and until then the menu, the choice box and the input wait read
// the keyboard alone. Once after STARTUP:
//     int16_t func = 0, b = 0, c = 0, d = 0;  // function 0: reset and status
//     MOUSECALL(func, b, c, d);               // MousePresent TRUE with a mouse
//     if (MousePresent == TRUE) MOUSECURSOR(TRUE);
//
// One driver request (func 0 reset and status, 1 show, 2 hide the pointer, 3
// position and buttons, 8 points a cell): first the presence test while no
// mouse has been found, then the request; all four are overwritten with the
// driver's answer.
void MOUSECALL(int16_t& func, int16_t& b, int16_t& c, int16_t& d);
// The pointer's column, row and button state: in driver points for unit 0,
// in text cells counted from 1 for unit 1; any other unit changes nothing.
void MOUSEPOS(int16_t& horiz, int16_t& vert, int16_t& buttons, int16_t unit);
// The wheel, for the services that scroll. ask_for_wheel asks the driver
// for it (function 11h of the wheel extension) and is true where the mouse
// has one; from then on read_mouse gives the wheel's steps since its last
// read, positive towards the user (down), beside the pointer's cell counted
// from 1 and the buttons. MOUSEPOS gives the buttons alone, wheel or not.
struct MouseReading {
    int16_t col = 0, row = 0, buttons = 0, wheel = 0;
};
bool ask_for_wheel();
MouseReading read_mouse();
// Shows (on nonzero) or hides the pointer; MouseVisible says which.
void MOUSECURSOR(int16_t on);

}  // namespace kombi
