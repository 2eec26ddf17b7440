// Framed rectangles in the five frame styles; any other style is a blank
// rectangle without a frame.
#pragma once

#include <array>
#include <cstdint>

namespace kombi {

// Top-left, top edge, top-right, left edge, right edge, bottom-left, bottom
// edge, bottom-right, as code-page-437 codes.
using FrameSet = std::array<uint8_t, 8>;

void BOX(int16_t row, int16_t col, int16_t height, int16_t width, int16_t attr, int16_t style);

}  // namespace kombi
