// A thin layer over the system's dialogs for programs that want a question
// asked in one line: each call fills the menu variables or sizes and places
// its box itself, in the colour scheme of the start-up, then calls MENU,
// MESSAGEBOX, INPUTBOX or CHOICEBOX. Everything here can be written with those
// calls alone; nothing of the system changes underneath. Texts are code page
// 437, as everywhere in the system; the items and lines a braced list
// ({"Hinzufügen"_cp437, "Ende"}) or the program's own vector or array.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kombi/base/text.h"

namespace kombi::dialogs {

// A selection menu of items with title, its top-left corner at (row, col),
// as wide as the longest of them needs; double frame, shadow to the lower
// left, grown from the centre, item start highlighted (the first when start
// is not one of them). The item chosen, 0 when the user cancels (Esc, or
// both mouse buttons). An empty list opens no menu and gives 0, as a cancel
// does, so that items[choice - 1] is never read for it.
int16_t choose(int16_t row, int16_t col, Cp437Text title, Cp437List items, int16_t start = 1);

// A message box of lines, centred on the screen and wide enough for its
// title; waits for any key.
void tell(Cp437Text title, Cp437List lines);

// An input box centred across the screen, from row 9: the question, the
// note (blank unless given: how to leave without an answer, say) and the
// label with a field of width characters from charset ("" for any). Only
// Enter ends it; the text typed, empty when the user typed none.
std::string ask_text(Cp437Text title, Cp437Text question, Cp437Text label, int16_t width,
                     Cp437Text charset = "", Cp437Text note = "");

// Which button a question highlights when it opens: the second for a
// question whose first answer loses something.
enum class Opening : uint8_t { on_yes, on_no };

// A question with two buttons in a choice box centred across the screen, from
// row 10, the question centred in it as a message box centres its lines: true
// for the first. Esc and both mouse buttons give the second.
bool confirm(Cp437Text title, Cp437Text question, Cp437Text yes, Cp437Text no,
             Opening opening = Opening::on_yes);

}  // namespace kombi::dialogs
