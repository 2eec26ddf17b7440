// The console: text written through DOS to standard output, so that it goes
// wherever the user sent it (the screen, or a file with "> OUT.TXT").
#pragma once

#include <string_view>

namespace kombi::dos {

// Writes the code-page-437 text and a line break. On the screen each
// character's cell gets light grey on black (07h) first, as the system's
// console colours are; DOS itself would keep the colour of the cell.
void console_write_line(std::string_view text);

}  // namespace kombi::dos
