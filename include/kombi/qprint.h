// Text output straight into the video buffer: one cell per byte, one attribute.
#pragma once

#include <cstdint>
#include <string_view>

namespace kombi {

void QPRINT(int16_t row, int16_t col, std::string_view text, int16_t attr);
void QPRINTC(int16_t row, int16_t left_col, int16_t right_col, std::string_view text, int16_t attr);

}  // namespace kombi
