// The text screen the primitives write to: 25 rows of 80 cells, positions
// counted from 1 at the top-left corner.
#pragma once

#include <cstdint>

#include "kombi/base/pc.h"

namespace kombi {

inline constexpr int16_t screen_rows = pc::text_rows;
inline constexpr int16_t screen_columns = pc::text_columns;

}  // namespace kombi
