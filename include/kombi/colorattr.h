// Colour numbers to an attribute byte: foreground in bits 0-3, background in
// bits 4-6, blink in bit 7. Foregrounds 16-31 are colours 0-15 blinking.
#pragma once

#include <cstdint>

namespace kombi {

int16_t COLORATTR(int16_t fg, int16_t bg);

}  // namespace kombi
