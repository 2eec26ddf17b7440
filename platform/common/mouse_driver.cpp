#include "platform/common/mouse_driver.h"

#include <algorithm>

#include "kombi/base/pc.h"

namespace kombi {

namespace {
constexpr int16_t wheel_most = 127;  // BH is a signed byte
constexpr int16_t wheel_least = -128;
}  // namespace

void MouseDriver::reset() {
    reset_done_ = true;
    cursor_level_ = -1;
    pressed_ = 0;
    taken_ = 0;
    reported_ = 0;
    wait_goes_on_ = true;
    wheel_asked_ = false;
    wheel_ = 0;
    col_ = pc::text_columns / 2 + 1;
    row_ = pc::text_rows / 2 + 1;
}

MouseRegisters MouseDriver::request(MouseRegisters in) {
    MouseRegisters out = in;
    switch (in.ax) {
        case pc::mouse_function::reset:
            if (!available_) {
                out.ax = 0;
                return out;
            }
            reset();
            out.ax = -1;
            out.bx = buttons_reported;
            return out;
        case pc::mouse_function::show_cursor:
            if (cursor_level_ < 0) ++cursor_level_;
            return out;
        case pc::mouse_function::hide_cursor:
            if (cursor_level_ > -32767) --cursor_level_;
            return out;
        case pc::mouse_function::buttons_and_position:
            out.bx = static_cast<int16_t>(poll_buttons() | static_cast<uint8_t>(wheel_) << 8);
            wheel_ = 0;
            out.cx = static_cast<int16_t>((col_ - 1) * points_per_cell);
            out.dx = static_cast<int16_t>((row_ - 1) * points_per_cell);
            return out;
        case pc::mouse_function::wheel_support:
            if (!available_) return out;  // no driver: the registers come back
            wheel_asked_ = true;
            out.ax = pc::mouse_function::wheel_known;
            out.bx = 0;
            out.cx = 1;
            return out;
        default: return out;
    }
}

int16_t MouseDriver::poll_buttons() {
    // No turn since the last poll that saw buttons: that poll ended its wait,
    // and what it saw held was taken.
    if (!wait_goes_on_) taken_ = static_cast<int16_t>(taken_ | (reported_ & buttons_));
    const auto seen = static_cast<int16_t>((buttons_ | pressed_) & ~taken_);
    pressed_ = 0;
    reported_ = seen;
    wait_goes_on_ = seen == 0;
    return seen;
}

void MouseDriver::report(const MouseReport& report) {
    const auto held = static_cast<int16_t>(report.buttons & 0x07);
    pressed_ = static_cast<int16_t>(pressed_ | (held & ~buttons_));
    // A released button is free again, and its reported hold is over.
    taken_ = static_cast<int16_t>(taken_ & held);
    reported_ = static_cast<int16_t>(reported_ & held);
    buttons_ = held;
    if (wheel_asked_)
        wheel_ = static_cast<int16_t>(std::clamp(wheel_ + report.wheel, int{wheel_least}, int{wheel_most}));
    col_ = std::clamp<int16_t>(report.col, 1, pc::text_columns);
    row_ = std::clamp<int16_t>(report.row, 1, pc::text_rows);
}

std::optional<pc::CellPosition> MouseDriver::cursor_cell() const {
    if (cursor_level_ != 0) return std::nullopt;
    return pc::CellPosition{row_, col_};
}

}  // namespace kombi
