// A text on the current window's frame: places 1-3 in the top frame line
// (left, centred, right), 4-6 in the bottom one; any other place writes nothing.
#pragma once

#include <cstdint>
#include <string_view>

namespace kombi {

void WPRINT(int16_t place, std::string_view text);

}  // namespace kombi
