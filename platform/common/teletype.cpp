#include "kombi/common/teletype.h"

#include <algorithm>

namespace kombi {

namespace {
constexpr int16_t rows = 25;
constexpr int16_t columns = 80;
constexpr uint16_t bytes_per_row = columns * 2;
}  // namespace

void Teletype::place(int16_t row, int16_t col) {
    row_ = std::clamp<int16_t>(row, 1, rows);
    col_ = std::clamp<int16_t>(col, 1, columns);
}

void Teletype::write_line(std::string_view text) {
    for (unsigned char ch : text) put(ch);
    line_break();
}

void Teletype::put(uint8_t ch) {
    const auto offset = static_cast<uint16_t>(((row_ - 1) * columns + (col_ - 1)) * 2);
    screen_.write_cell(offset, static_cast<uint16_t>(ch | (attr_ << 8)));
    if (++col_ > columns) line_break();
}

void Teletype::line_break() {
    col_ = 1;
    if (row_ < rows) {
        ++row_;
    } else {
        scroll_up();
    }
}

void Teletype::scroll_up() {
    for (uint16_t offset = bytes_per_row; offset < rows * bytes_per_row; offset += 2)
        screen_.write_cell(static_cast<uint16_t>(offset - bytes_per_row), screen_.read_cell(offset));
    for (uint16_t offset = (rows - 1) * bytes_per_row; offset < rows * bytes_per_row; offset += 2)
        screen_.write_cell(offset, static_cast<uint16_t>(' ' | (attr_ << 8)));
}

}  // namespace kombi
