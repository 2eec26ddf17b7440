// Rectangles in bulk: fill with a character, give a new attribute, and swap one
// attribute for another over the whole screen.
#pragma once

#include <cstdint>

namespace kombi {

void QFILL(int16_t row, int16_t col, int16_t height, int16_t width, int16_t char_code, int16_t attr);
void QATTR(int16_t row, int16_t col, int16_t height, int16_t width, int16_t attr);
void recolor(int16_t old_attr, int16_t new_attr);

}  // namespace kombi
