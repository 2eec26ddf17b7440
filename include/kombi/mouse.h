// The mouse driver interface: one request at a time, the presence test made
// until a mouse is found, the pointer in driver points or text cells, and the
// mouse cursor switched on and off.
#pragma once

#include <cstdint>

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

inline int16_t MousePresent = 0;
inline int16_t MouseVisible = 0;

void MOUSECALL(int16_t& func, int16_t& b, int16_t& c, int16_t& d);
void MOUSEPOS(int16_t& horiz, int16_t& vert, int16_t& buttons, int16_t unit);
void MOUSECURSOR(int16_t on);

void reset_mouse_state();

}  // namespace kombi
