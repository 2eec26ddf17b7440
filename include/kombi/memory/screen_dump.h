// Screens as text, so that a failing test shows the screen it expected and
// the one it got: 25 rows of glyphs in UTF-8, and a map of attributes.
#pragma once

#include <string>

#include "kombi/memory/memory_machine.h"

namespace kombi::memory {

// Rows first to last (counted from 1) of the first page, one line each, the
// cells' glyphs in UTF-8.
std::string screen_text(const MemoryMachine& machine, int first_row = 1, int last_row = 25);
// The same rows as attributes: two hex digits per cell, cells separated by
// nothing, rows by line breaks.
std::string attribute_map(const MemoryMachine& machine, int first_row = 1, int last_row = 25);
// One row's text from column first to column last (counted from 1), in UTF-8.
std::string row_text(const MemoryMachine& machine, int row, int first_col = 1, int last_col = 80);

}  // namespace kombi::memory
