// A one-line input field: overwrite and insert mode, word moves, a character
// set, exit keys for forms, and leaving at the end of the field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kombi {

void EDITFIELD(int16_t row, int16_t col, std::string& text, std::string_view charset, int16_t& width,
               int16_t attr, int16_t& endkey, int16_t autoleave);
int16_t WORDPOS(std::string_view text, int16_t start, int16_t backward);
int16_t CHARALLOWED(std::string_view ch, std::string_view charset);

}  // namespace kombi
