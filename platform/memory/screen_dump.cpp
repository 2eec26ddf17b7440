/*
 * Turns the machine's text screen into strings for reading or comparing: the characters as UTF-8,
 * and the attributes as hexadecimal digits. Rows and columns count from 1 and both ends of a range
 * are included.
 */
#include "kombi/memory/screen_dump.h"

#include "kombi/base/cp437.h"
#include "kombi/base/pc.h"
#include "kombi/base/utf8.h"

namespace kombi::memory {

std::string row_text(const MemoryMachine& machine, int row, int first_col, int last_col) {
    std::string out;
    for (int col = first_col; col <= last_col; ++col)
        utf8::append(out, cp437::glyph(machine.char_at(row, col)));
    return out;
}

std::string screen_text(const MemoryMachine& machine, int first_row, int last_row) {
    std::string out;
    for (int row = first_row; row <= last_row; ++row) {
        out += row_text(machine, row);
        out += '\n';
    }
    return out;
}

// Two digits for each cell, high half first, so 0x1F becomes "1F" and column c starts at character
// 2 * (c - 1) of its line.
std::string attribute_map(const MemoryMachine& machine, int first_row, int last_row) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (int row = first_row; row <= last_row; ++row) {
        for (int col = 1; col <= pc::text_columns; ++col) {
            const uint8_t attr = machine.attr_at(row, col);
            out += hex[attr >> 4];
            out += hex[attr & 0x0F];
        }
        out += '\n';
    }
    return out;
}

}  // namespace kombi::memory
