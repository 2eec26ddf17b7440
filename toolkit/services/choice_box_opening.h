// The choice box opening with another button than the first highlighted:
// for a question whose first answer loses something, so that a hasty Enter
// takes the harmless one. Everything else as CHOICEBOX.
#pragma once

#include <cstdint>

#include "kombi/base/text.h"

namespace kombi {

// first: the button highlighted when the box opens (1 for one out of range).
int16_t choice_box_opening_on(int16_t first, int16_t row, int16_t col, Cp437Text title, Cp437Text line1,
                              Cp437Text line2, Cp437Text caption1, Cp437Text caption2, Cp437Text caption3,
                              int16_t attr, int16_t hiattr);

}  // namespace kombi
