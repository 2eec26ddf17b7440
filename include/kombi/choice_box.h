// A question with two or three buttons, chosen by keys or the mouse.
#pragma once

#include <cstdint>
#include <string_view>

namespace kombi {

int16_t CHOICEBOX(int16_t row, int16_t col, std::string_view title, std::string_view line1,
                  std::string_view line2, std::string_view caption1, std::string_view caption2,
                  std::string_view caption3, int16_t attr, int16_t hiattr);

}  // namespace kombi
