// Ready-made dialogs: a box of centred lines that waits for a key, and a box
// that asks for one line of input.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kombi {

// lines[0] is line 1. Reading a line beyond the span is fatal error 9.
void MESSAGEBOX(int16_t row, int16_t col, std::string_view title, std::span<const std::string> lines,
                int16_t count, int16_t attr);
void INPUTBOX(int16_t row, int16_t col, std::span<const std::string> lines, std::string_view title,
              std::string& text, std::string_view charset, int16_t& width);

}  // namespace kombi
