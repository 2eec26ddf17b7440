// The launcher's title screen: shaded background, framed title box, title and
// credit line.
#pragma once

#include <string_view>

namespace kombi {

void TITLESCREEN();

}  // namespace kombi
