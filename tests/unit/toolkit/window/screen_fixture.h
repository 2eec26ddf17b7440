// What the window tests share: a screen where every cell differs (blink bits
// included), a picture of the screen that a failing test can show, and the
// boxes a drawing made, read back from the corners it wrote.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "kombi/memory/memory_machine.h"
#include "kombi/memory/screen_dump.h"
#include "kombi/testing/fixtures.h"
#include "kombi/testing/screen_picture.h"
#include "toolkit/window/window_growth.h"

namespace kombi::testing {

// The cell word every cell of the patterned screen holds: characters and
// attributes that all differ from their neighbours, with and without blink.
inline uint16_t pattern_cell(int row, int col) {
    const int i = (row - 1) * 80 + (col - 1);
    return static_cast<uint16_t>(((i * 37 + 0x21) & 0xFF) | (((i * 11 + 0x85) & 0xFF) << 8));
}

inline void paint_pattern(memory::MemoryMachine& m) {
    for (int row = 1; row <= 25; ++row) {
        for (int col = 1; col <= 80; ++col) {
            const auto offset = static_cast<uint16_t>(((row - 1) * 80 + (col - 1)) * 2);
            const uint16_t word = pattern_cell(row, col);
            m.poke(m.page_segment(), offset, static_cast<uint8_t>(word));
            m.poke(m.page_segment(), static_cast<uint16_t>(offset + 1), static_cast<uint8_t>(word >> 8));
        }
    }
}

// Each box writes its top-left corner first and its bottom-right corner last,
// as one-character texts; the n-th of each belong to the n-th box drawn.
inline std::vector<GrowthBox> boxes_drawn(const memory::MemoryMachine& m, uint8_t top_left,
                                          uint8_t bottom_right) {
    std::vector<int> firsts, lasts;
    for (const auto& t : m.transfers()) {
        if (t.kind != memory::MemoryMachine::Transfer::Kind::write_byte || t.offset % 2 != 0) continue;
        if (t.value == top_left) firsts.push_back(t.offset / 2);
        if (t.value == bottom_right) lasts.push_back(t.offset / 2);
    }
    std::vector<GrowthBox> boxes;
    for (std::size_t i = 0; i < firsts.size() && i < lasts.size(); ++i) {
        const int row = firsts[i] / 80 + 1, col = firsts[i] % 80 + 1;
        const int last_row = lasts[i] / 80 + 1, last_col = lasts[i] % 80 + 1;
        boxes.push_back({static_cast<int16_t>(row), static_cast<int16_t>(col),
                         static_cast<int16_t>(last_row - row + 1), static_cast<int16_t>(last_col - col + 1)});
    }
    return boxes;
}

}  // namespace kombi::testing

namespace kombi {

inline void PrintTo(const GrowthBox& box, std::ostream* out) {
    *out << "(" << box.row << ", " << box.col << ", " << box.height << " x " << box.width << ")";
}

}  // namespace kombi
