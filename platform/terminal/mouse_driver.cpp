/*
 * Answers mouse requests, chosen by ax, from state the terminal's reports update: report() stores
 * buttons and a cell counted from 1, request() returns them in registers, and cursor_cell() gives
 * that cell only while the cursor shows.
 */
#include "platform/terminal/mouse_driver.h"

#include <algorithm>

namespace kombi::terminal {

namespace {
constexpr int16_t screen_columns = 80;
constexpr int16_t screen_rows = 25;
}  // namespace

void MouseDriver::reset() {
    reset_done_ = true;
    cursor_level_ = -1;
    col_ = screen_columns / 2 + 1;
    row_ = screen_rows / 2 + 1;
}

MouseRegisters MouseDriver::request(MouseRegisters in) {
    MouseRegisters out = in;
    switch (in.ax) {
        case 0:
            if (!available_) {
                out.ax = 0;
                return out;
            }
            reset();
            out.ax = -1;
            out.bx = buttons_reported;
            return out;
        case 1:
            // Stops at 0, so extra shows don't add up; hides do: from -1, two hides need three
            // shows.
            if (cursor_level_ < 0) ++cursor_level_;
            return out;
        case 2:
            if (cursor_level_ > -32767) --cursor_level_;
            return out;
        case 3:
            out.bx = buttons_;
            // The registers count from 0: column 41 gives 40 * points_per_cell.
            out.cx = static_cast<int16_t>((col_ - 1) * points_per_cell);
            out.dx = static_cast<int16_t>((row_ - 1) * points_per_cell);
            return out;
        default:
            return out;
    }
}

void MouseDriver::report(const MouseReport& report) {
    buttons_ = static_cast<int16_t>(report.buttons & 0x07);
    // Cells beyond the 80 x 25 picture land on its nearest edge: column 100 becomes 80.
    col_ = std::clamp<int16_t>(report.col, 1, screen_columns);
    row_ = std::clamp<int16_t>(report.row, 1, screen_rows);
}

std::optional<std::pair<int16_t, int16_t>> MouseDriver::cursor_cell() const {
    if (cursor_level_ != 0) return std::nullopt;
    return std::pair{row_, col_};
}

}  // namespace kombi::terminal
