// Small text operations for fixed-width fields: insert, delete, trim, pad.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kombi {

// Positions count from 1; keeplen nonzero brings text back to its old length.
// Inserts ins before pos (at the front for pos <= 1, appended past the end).
void STRINSERT(std::string& text, std::string_view ins, int16_t pos, int16_t keeplen);
// Deletes count (>= 0) characters from pos; keeplen pads with blanks.
void STRDELETE(std::string& text, int16_t pos, int16_t count, int16_t keeplen);
// text without its trailing blanks.
std::string TRIMRIGHT(std::string_view text);
// text cut or padded with blanks to exactly n (>= 0) characters.
std::string PADTO(std::string_view text, int16_t n);

}  // namespace kombi
