// Services on the current window, positions counted from its top-left frame
// cell, closing several windows, and a wait for any key.
#pragma once

#include <cstdint>
#include <string_view>

namespace kombi {

void WCLEAR();
void WPRINTAT(int16_t line, int16_t offset, std::string_view text);
void WCENTER(int16_t line, std::string_view text);
void WCLOSEALL();
void WCLOSEN(int16_t count);
void WAITKEY();

}  // namespace kombi
