// A one-line input field: overwrite and insert mode, word moves, a character
// set, exit keys for forms, and leaving at the end of the field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kombi/base/text.h"

namespace kombi {

// Edits text in a field of width cells at (row, col) in attr, with the
// cursor shown: overwrite mode, Ins for inserting, the cursor keys, Home,
// End, Ctrl+cursor by words, Del, Backspace, Ctrl+Y (to the end), Ctrl+C
// (all). charset holds the characters that may be typed ("" all,
// numeric_chars a number); a refused one beeps. width is cut to 80 - col when
// the field would pass column 80. Enter ends it; with endkey nonzero on
// entry so do the exit keys (cursor up and down, PgUp, PgDn, F1-F10, ...),
// with autoleave nonzero leaving the field's last cell. On return text has
// no trailing blanks and endkey holds the key code that ended it (13 for
// Enter and for leaving).
void EDITFIELD(int16_t row, int16_t col, std::string& text, Cp437Text charset, int16_t& width, int16_t attr,
               int16_t& endkey, int16_t autoleave);
// Where a word move from start (counted from 1) lands: on a separator of
// " ,.-;:!+"; backward is a truth value.
int16_t WORDPOS(std::string_view text, int16_t start, int16_t backward);
// TRUE when the one character ch may be typed into a field of charset.
int16_t CHARALLOWED(std::string_view ch, Cp437Text charset);

}  // namespace kombi
