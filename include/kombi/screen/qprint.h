// Text output straight into the video buffer: one cell per byte, one attribute.
#pragma once

#include <cstdint>
#include <string_view>

#include "kombi/base/text.h"

namespace kombi {

// Writes text (code page 437) from row 1-25, col 1-80 on, one cell a byte,
// every cell in attr; past column 80 it goes on in the next row. The caller
// keeps its last cell on the screen; an empty text writes nothing.
void QPRINT(int16_t row, int16_t col, Cp437Text text, int16_t attr);
// The same, centred between the columns left_col and right_col: it starts
// size / 2 cells before the middle column (left_col + right_col) / 2.
void QPRINTC(int16_t row, int16_t left_col, int16_t right_col, Cp437Text text, int16_t attr);

}  // namespace kombi
