// Framed rectangles in the five frame styles; any other style is a blank
// rectangle without a frame.
#pragma once

#include <array>
#include <cstdint>

namespace kombi {

// The frame styles that BOX, WOPEN and the menu take. Every number outside 1
// to 5 is a rectangle of blanks without a frame; frame_none is the usual one.
inline constexpr int16_t frame_none = 0;
inline constexpr int16_t frame_single = 1;             // ┌─┐ │ └─┘
inline constexpr int16_t frame_double = 2;             // ╔═╗ ║ ╚═╝
inline constexpr int16_t frame_double_sides = 3;       // ╓─╖ ║ ╙─╜
inline constexpr int16_t frame_double_top_bottom = 4;  // ╒═╕ │ ╘═╛
inline constexpr int16_t frame_double_arrow = 5;       // ◄═╗ ║ ╚═╝

// Top-left, top edge, top-right, left edge, right edge, bottom-left, bottom
// edge, bottom-right, as code-page-437 codes.
using FrameSet = std::array<uint8_t, 8>;

// A box of the outer size height x width cells at (row, col), every cell in
// attr, blank inside, in a frame style. Height or width of 2 or less draws
// nothing. The caller keeps the box on the screen.
void BOX(int16_t row, int16_t col, int16_t height, int16_t width, int16_t attr, int16_t style);

}  // namespace kombi
