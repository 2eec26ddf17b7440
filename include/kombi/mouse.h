// The mouse driver interface: one request at a time, the presence test made
// until a mouse is found, the pointer in driver points or text cells, and the
// mouse cursor switched on and off.
#pragma once

#include <cstdint>

namespace kombi {

inline int16_t MousePresent = 0;
inline int16_t MouseVisible = 0;

void MOUSECALL(int16_t& func, int16_t& b, int16_t& c, int16_t& d);
void MOUSEPOS(int16_t& horiz, int16_t& vert, int16_t& buttons, int16_t unit);
void MOUSECURSOR(int16_t on);

void reset_mouse_state();

}  // namespace kombi
