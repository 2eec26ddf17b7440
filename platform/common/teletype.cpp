/*
 * Writes characters as cells of an 80 x 25 text page, at a position that place, put and line_break
 * keep within rows 1 to 25 and columns 1 to 80. Control codes are stored like any other character
 * and move nothing.
 */
#include "kombi/common/teletype.h"

#include <algorithm>

#include "kombi/base/pc.h"

namespace kombi {

namespace {
constexpr uint16_t bytes_per_row = pc::text_columns * 2;
}  // namespace

void Teletype::place(int16_t row, int16_t col) {
    row_ = std::clamp<int16_t>(row, 1, pc::text_rows);
    col_ = std::clamp<int16_t>(col, 1, pc::text_columns);
}

void Teletype::write_line(std::string_view text) {
    for (unsigned char ch : text) put(ch);
    line_break();
}

void Teletype::put(uint8_t ch) {
    // Each cell takes two bytes: row 2, column 1 gives offset 160.
    const auto offset = static_cast<uint16_t>(((row_ - 1) * pc::text_columns + (col_ - 1)) * 2);
    screen_.write_cell(offset, static_cast<uint16_t>(ch | (attr_ << 8)));
    if (++col_ > pc::text_columns) line_break();
}

void Teletype::line_break() {
    col_ = 1;
    if (row_ < pc::text_rows) {
        ++row_;
    } else {
        scroll_up();
    }
}

void Teletype::scroll_up() {
    // Ascending order reads each cell before it is overwritten.
    for (uint16_t offset = bytes_per_row; offset < pc::text_rows * bytes_per_row; offset += 2)
        screen_.write_cell(static_cast<uint16_t>(offset - bytes_per_row), screen_.read_cell(offset));
    for (uint16_t offset = (pc::text_rows - 1) * bytes_per_row; offset < pc::text_rows * bytes_per_row;
         offset += 2)
        screen_.write_cell(offset, static_cast<uint16_t>(' ' | (attr_ << 8)));
}

}  // namespace kombi
