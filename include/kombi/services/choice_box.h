// A question with two or three buttons, chosen by keys or the mouse.
#pragma once

#include <cstdint>
#include <string_view>

#include "kombi/base/text.h"

namespace kombi {

// A window at (row, col), 6 rows high and 4 wider than the longer line, in
// attr, double frame, shadow to the lower left (col >= 3): title, line1 and
// line2, and two buttons (caption3 empty) or three in row row + 4, the
// highlighted one in hiattr. Cursor left and right move the highlight, Enter
// takes it, Esc the last button; with a mouse present a left click
// highlights the button under the pointer, a right click takes it, both
// buttons the last. Returns the button's number, 1-3, the box closed.
int16_t CHOICEBOX(int16_t row, int16_t col, Cp437Text title, Cp437Text line1, Cp437Text line2,
                  Cp437Text caption1, Cp437Text caption2, Cp437Text caption3, int16_t attr, int16_t hiattr);

}  // namespace kombi
