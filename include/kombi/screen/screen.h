// The text screen the primitives write to: 25 rows of 80 cells, positions
// counted from 1 at the top-left corner.
#pragma once

#include <cstdint>

namespace kombi {

inline constexpr int16_t screen_rows = 25;
inline constexpr int16_t screen_columns = 80;

}  // namespace kombi
