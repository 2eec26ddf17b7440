// What the dialog tests share: the whole screen as a picture that a failing
// test can show, and a run that stops where the program waits for more input
// than the script holds, so that a test can look at an open dialog.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/memory/memory_machine.h"
#include "platform/memory/screen_dump.h"

namespace kombi::testing {

struct ScreenPicture {
    std::string text;
    std::string attributes;
    bool operator==(const ScreenPicture&) const = default;
    friend void PrintTo(const ScreenPicture& p, std::ostream* out) { *out << "\n" << p.text << p.attributes; }
};

inline ScreenPicture picture_of(const MemoryMachine& m) {
    return {screen_text(m), attribute_map(m)};
}

// Every cell word of the first page, row after row.
inline std::vector<uint16_t> cell_words(const MemoryMachine& m) {
    std::vector<uint16_t> cells;
    for (int row = 1; row <= 25; ++row)
        for (int col = 1; col <= 80; ++col) cells.push_back(m.cell(row, col));
    return cells;
}

// The cells, as (row, column), that differ from the words of before.
inline std::vector<std::pair<int, int>> changed_cells(const MemoryMachine& m,
                                                      const std::vector<uint16_t>& before) {
    std::vector<std::pair<int, int>> changed;
    for (int row = 1; row <= 25; ++row)
        for (int col = 1; col <= 80; ++col)
            if (m.cell(row, col) != before[static_cast<std::size_t>((row - 1) * 80 + col - 1)])
                changed.emplace_back(row, col);
    return changed;
}

// True when body was still waiting for input as the script ran out.
inline bool runs_out_of_input(const std::function<void()>& body) {
    try {
        body();
    } catch (const InputExhausted&) {
        return true;
    }
    return false;
}

}  // namespace kombi::testing
