// A screen rectangle to a block of cell words and back, row after row. The
// block is the span given; a rectangle larger than it moves only the cells
// that fit.
#pragma once

#include <cstdint>
#include <span>

namespace kombi {

void QSAVE(int16_t row, int16_t col, int16_t height, int16_t width, std::span<uint16_t> buffer);
void QREST(int16_t row, int16_t col, int16_t height, int16_t width, std::span<const uint16_t> buffer);

}  // namespace kombi
