// Services on the current window, positions counted from its top-left frame
// cell, closing several windows, and a wait for any key.
#pragma once

#include <cstdint>
#include <string_view>

#include "kombi/base/text.h"

namespace kombi {

// On the current window: line 1 is its first row inside, offset 1 its first
// column inside; texts in the window's attribute.
// Fills the inside with blanks.
void WCLEAR();
void WPRINTAT(int16_t line, int16_t offset, Cp437Text text);
void WCENTER(int16_t line, Cp437Text text);
void WCLOSEALL();
// Closes count windows; 0 or less closes none.
void WCLOSEN(int16_t count);
// Waits for one key and drops it.
void WAITKEY();

}  // namespace kombi
