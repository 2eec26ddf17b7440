// Ready-made dialogs: a box of centred lines that waits for a key, and a box
// that asks for one line of input.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kombi/base/text.h"

namespace kombi {

// lines[0] is line 1: a braced list ({"Eins", "Zwei"_cp437}) or the
// program's own array or vector. Reading a line beyond it is fatal error 9.
// A window at (row, col), count + 2 rows high and 2 wider than the longest of
// lines[0] to lines[count - 1], in attr, single frame, shadow to the lower
// right, grown from its centre, title centred on the top frame line; each
// line centred in its row. Waits for a key and closes it. Before the
// start-up: fatal error 100 (screen) or 101 (windows).
void MESSAGEBOX(int16_t row, int16_t col, Cp437Text title, Cp437List lines, int16_t count, int16_t attr);
// The same kind of window, 5 rows high, in scheme_window: lines[0] and
// lines[1] centred, lines[2] as the label of a field of width cells where
// text is edited (charset as for EDITFIELD) until Enter. The window is wide
// enough for the field; width comes back cut as EDITFIELD cuts it. The same
// errors.
void INPUTBOX(int16_t row, int16_t col, Cp437List lines, Cp437Text title, std::string& text,
              Cp437Text charset, int16_t& width);
// The same with the width given by value (INPUTBOX(..., 20)), for a caller
// that does not need it back.
void INPUTBOX(int16_t row, int16_t col, Cp437List lines, Cp437Text title, std::string& text,
              Cp437Text charset, int16_t&& width);

}  // namespace kombi
