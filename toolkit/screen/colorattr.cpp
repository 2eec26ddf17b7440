#include "kombi/colorattr.h"

namespace kombi {

int16_t COLORATTR(int16_t fg, int16_t bg) {
    auto a = static_cast<int16_t>(fg + 16 * bg);
    if (fg > 15) a = static_cast<int16_t>(a + 112);
    return a;
}

}  // namespace kombi
