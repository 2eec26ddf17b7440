// What the dialog tests share besides the screen picture: the cell words of
// the screen, and which cells changed since.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "kombi/memory/memory_machine.h"
#include "kombi/memory/screen_dump.h"
#include "kombi/testing/fixtures.h"
#include "kombi/testing/screen_picture.h"

namespace kombi::testing {

// Every cell word of the first page, row after row.
inline std::vector<uint16_t> cell_words(const memory::MemoryMachine& m) {
    std::vector<uint16_t> cells;
    for (int row = 1; row <= 25; ++row)
        for (int col = 1; col <= 80; ++col) cells.push_back(m.cell(row, col));
    return cells;
}

// The cells, as (row, column), that differ from the words of before.
inline std::vector<std::pair<int, int>> changed_cells(const memory::MemoryMachine& m,
                                                      const std::vector<uint16_t>& before) {
    std::vector<std::pair<int, int>> changed;
    for (int row = 1; row <= 25; ++row)
        for (int col = 1; col <= 80; ++col)
            if (m.cell(row, col) != before[static_cast<std::size_t>((row - 1) * 80 + col - 1)])
                changed.emplace_back(row, col);
    return changed;
}

}  // namespace kombi::testing
