// The end of the program: the speaker falls silent, the text cursor gets back
// the shape it had when the program started (the field editor hides it, and
// DOS would go on without one), and DOS gets the status.
#pragma once

#include <cstdint>

namespace kombi::dos {

// Notes the cursor's shape for the end; called once, at the start.
void keep_cursor_shape();

[[noreturn]] void end_to_dos(uint8_t status);

}  // namespace kombi::dos
