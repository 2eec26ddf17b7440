// Rectangles in bulk: fill with a character, give a new attribute, and swap one
// attribute for another over the whole screen.
#pragma once

#include <cstdint>

namespace kombi {

// Positions in cells (row 1-25, col 1-80), sizes in cells, at least 1, the
// rectangle on the screen; nothing is tested.
// Every cell of the rectangle becomes char_code (0-255) in attr.
void QFILL(int16_t row, int16_t col, int16_t height, int16_t width, int16_t char_code, int16_t attr);
// Every cell of the rectangle gets attr; the characters stay.
void QATTR(int16_t row, int16_t col, int16_t height, int16_t width, int16_t attr);
// Every cell of the screen in old_attr gets new_attr.
void recolor(int16_t old_attr, int16_t new_attr);

}  // namespace kombi
