// The pictures in the documentation: each a scene played on the memory
// machine and the part of the screen it shows, as a user would see it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kombi/memory/memory_machine.h"

namespace kombi::docs {

struct Picture {
    const char* name;  // as the documentation names it: <!-- picture: NAME -->
    int first_row, last_row, first_col, last_col;
    std::function<void(memory::MemoryMachine&)> scene;  // runs on a fresh run of a program
};

const std::vector<Picture>& pictures();

// Rows first_row to last_row, columns first_col to last_col of the screen as
// it shows: each cell's glyph in UTF-8, a cell whose foreground is its
// background (a shadow band, black on black) a blank; trailing blanks cut.
std::string rendering(const memory::MemoryMachine& machine, const Picture& picture);

}  // namespace kombi::docs
