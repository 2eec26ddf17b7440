// A text on the current window's frame: places 1-3 in the top frame line
// (left, centred, right), 4-6 in the bottom one; any other place writes nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "kombi/base/text.h"

namespace kombi {

// The places on the current window's frame. Flush left and flush right keep
// one frame cell clear of the corner.
inline constexpr int16_t place_top_left = 1;
inline constexpr int16_t place_top_center = 2;
inline constexpr int16_t place_top_right = 3;
inline constexpr int16_t place_bottom_left = 4;
inline constexpr int16_t place_bottom_center = 5;
inline constexpr int16_t place_bottom_right = 6;

// Writes text in the current window's attribute at a place on its frame;
// the caller keeps it shorter than the window's width - 2.
void WPRINT(int16_t place, Cp437Text text);

}  // namespace kombi
