// The window stack: parallel record tables, one slot per open window, and one
// save buffer for what the windows cover. The current window is slot WinCount.
#pragma once

#include <cstdint>
#include <span>

#include "kombi/screen/table.h"
#include "kombi/window/box.h"
#include "kombi/window/window_state.h"

namespace kombi {

// The shadow kinds that WOPEN and the menu take: a black band one row below
// the window and two columns to one side. Every other number casts none.
inline constexpr int16_t shadow_none = 0;
inline constexpr int16_t shadow_lower_left = 1;
inline constexpr int16_t shadow_lower_right = 2;

// Whether WOPEN lets the window grow from its centre before it stands. Every
// number but 1 draws it at once.
inline constexpr int16_t zoom_none = 0;
inline constexpr int16_t zoom_from_center = 1;

// The record tables, the save buffer and the count, as members of
// window_state (kombi/window/window_state.h).
inline Table<int16_t, MaxWindows>& WinTop = window_state.WinTop;
inline Table<int16_t, MaxWindows>& WinHeight = window_state.WinHeight;
inline Table<int16_t, MaxWindows>& WinLeft = window_state.WinLeft;
inline Table<int16_t, MaxWindows>& WinWidth = window_state.WinWidth;
inline Table<int16_t, MaxWindows>& WinAttr = window_state.WinAttr;
inline Table<int16_t, MaxWindows>& WinStyle = window_state.WinStyle;
inline Table<int16_t, MaxWindows>& WinShadow = window_state.WinShadow;
inline Table<uint16_t, SaveBufSize>& SaveBuf = window_state.SaveBuf;
inline Table<int16_t, MaxWindows>& WinSavePos = window_state.WinSavePos;

inline int16_t& WinCount = window_state.WinCount;
inline int16_t& window_setup_done = window_state.window_setup_done;

// Pushes a window: saves the cells under it and its shadow in SaveBuf, then
// draws a box (attr, a frame style) at (row, col) of height x width cells,
// grown from its centre with zoom_from_center, and a black shadow band one
// row below and two columns to the side. Window and shadow stay on the
// screen (shadow_lower_left needs col >= 3, shadow_lower_right
// col + width + 1 <= 80). Fatal error 9 for a 30th window or a full SaveBuf.
void WOPEN(int16_t row, int16_t col, int16_t height, int16_t width, int16_t attr, int16_t style,
           int16_t shadow, int16_t zoom);
// Gives back the cells under the current window and pops it; with none open
// it writes "NO WINDOW TO REMOVE" on the console.
void WCLOSE();

// Save and restore a rectangle in the save buffer, with a visible mouse cursor
// hidden while the cells are copied.
void SAVEAREA(int16_t row, int16_t col, int16_t height, int16_t width, std::span<uint16_t> buffer);
void RESTAREA(int16_t row, int16_t col, int16_t height, int16_t width, std::span<const uint16_t> buffer);

}  // namespace kombi
