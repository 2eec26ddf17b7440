/*
 * Passes both colours on to color_attr and returns its result unchanged.
 */
#include "kombi/screen/colorattr.h"

namespace kombi {

int16_t COLORATTR(int16_t fg, int16_t bg) { return color_attr(fg, bg); }

}  // namespace kombi
