/*
 * Plays the DOS mouse driver: report() takes in what the host's mouse did, and request() answers
 * the program's calls from the state that this leaves. Positions are kept in cells counted from 1
 * and turned into driver points only in the registers. Button changes are recorded twice, as
 * counts for the press and release calls and as a set of fresh presses for poll_buttons(), so that
 * a click shorter than the gap between two polls is still seen. Each position stored is held
 * within the current bounds.
 */
#include "platform/common/mouse_driver.h"

#include <algorithm>
#include <utility>

#include "kombi/base/pc.h"

namespace kombi {

namespace {
constexpr int16_t wheel_most = 127;  // BH is a signed byte
constexpr int16_t wheel_least = -128;
constexpr int16_t count_most = 32767;

// The cell, counted from 1, of a position in driver points.
int16_t cell_of(int16_t points) {
    // Negative points count as 0 and so give cell 1. The division drops the remainder, so every
    // point inside a cell gives that same cell.
    return static_cast<int16_t>(std::max<int16_t>(points, 0) / MouseDriver::points_per_cell + 1);
}
int16_t points_of(int16_t cell) { return static_cast<int16_t>((cell - 1) * MouseDriver::points_per_cell); }
}  // namespace

void MouseDriver::reset() {
    reset_done_ = true;
    // The cursor shows only at level 0, so after a reset it takes one show call to bring it up.
    cursor_level_ = -1;
    pressed_ = 0;
    taken_ = 0;
    reported_ = 0;
    wait_goes_on_ = true;
    wheel_asked_ = false;
    wheel_ = 0;
    for (ButtonCounts& counts : counts_) counts = {};
    lowest_col_ = 1;
    highest_col_ = pc::text_columns;
    lowest_row_ = 1;
    highest_row_ = pc::text_rows;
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
            // The level stops at 0, so extra show calls are not saved up, while hide calls are:
            // two hides from 0 need two shows.
            if (cursor_level_ < 0) ++cursor_level_;
            return out;
        case pc::mouse_function::hide_cursor:
            if (cursor_level_ > -32767) --cursor_level_;
            return out;
        case pc::mouse_function::buttons_and_position:
            // The wheel goes into BH as a signed byte: a movement of -1 with the left button seen
            // gives 0xFF01. Reading it clears it, so each movement is told once.
            out.bx = static_cast<int16_t>(poll_buttons() | static_cast<uint8_t>(wheel_) << 8);
            wheel_ = 0;
            out.cx = points_of(col_);
            out.dx = points_of(row_);
            return out;
        case pc::mouse_function::set_position:
            col_ = std::clamp(cell_of(in.cx), lowest_col_, highest_col_);
            row_ = std::clamp(cell_of(in.dx), lowest_row_, highest_row_);
            return out;
        case pc::mouse_function::press_count: return button_counts(in, true);
        case pc::mouse_function::release_count: return button_counts(in, false);
        case pc::mouse_function::horizontal_bounds:
            set_bounds(in.cx, in.dx, pc::text_columns, lowest_col_, highest_col_);
            col_ = std::clamp(col_, lowest_col_, highest_col_);
            return out;
        case pc::mouse_function::vertical_bounds:
            set_bounds(in.cx, in.dx, pc::text_rows, lowest_row_, highest_row_);
            row_ = std::clamp(row_, lowest_row_, highest_row_);
            return out;
        case pc::mouse_function::wheel_support:
            if (!available_) return out;  // no driver: the registers come back
            // Wheel movement is gathered only from here on, and a reset turns it off, so a program
            // has to ask again after each reset.
            wheel_asked_ = true;
            out.ax = pc::mouse_function::wheel_known;
            out.bx = 0;
            out.cx = 1;
            return out;
        default: return out;
    }
}

MouseRegisters MouseDriver::button_counts(MouseRegisters in, bool presses) {
    MouseRegisters out = in;
    if (in.bx < 0 || in.bx >= buttons_reported) return out;  // no such button
    ButtonCounts& counts = counts_[in.bx];
    // The place of the last press or release outlives the count: a second call reports 0 events at
    // the same position.
    const pc::CellPosition at = presses ? counts.pressed_at : counts.released_at;
    out.ax = buttons_;
    out.bx = std::exchange(presses ? counts.presses : counts.releases, int16_t{0});
    out.cx = points_of(at.col);
    out.dx = points_of(at.row);
    return out;
}

// The bounds in cells of two positions in points, either first; a screen of
// `most` cells.
void MouseDriver::set_bounds(int16_t from_points, int16_t to_points, int16_t most, int16_t& low,
                             int16_t& high) {
    // Sorting the two positions first keeps low no greater than high, which the std::clamp calls
    // on the position rely on.
    low = std::clamp<int16_t>(cell_of(std::min(from_points, to_points)), 1, most);
    high = std::clamp<int16_t>(cell_of(std::max(from_points, to_points)), 1, most);
}

// Compares the new buttons with the old ones in buttons_, so report() has to call this after
// moving col_ and row_ but before it stores the new buttons.
void MouseDriver::count_buttons(int16_t held) {
    for (int16_t button = 0; button < buttons_reported; ++button) {
        const int bit = 1 << button;
        ButtonCounts& counts = counts_[button];
        if ((held & bit) != 0 && (buttons_ & bit) == 0) {
            counts.presses = std::min<int16_t>(static_cast<int16_t>(counts.presses + 1), count_most);
            counts.pressed_at = {row_, col_};
        } else if ((held & bit) == 0 && (buttons_ & bit) != 0) {
            counts.releases = std::min<int16_t>(static_cast<int16_t>(counts.releases + 1), count_most);
            counts.released_at = {row_, col_};
        }
    }
}

// Reports a held button once, not at each poll. With the left button down the first poll gives 1;
// the next marks it as taken and gives 0, and so do later ones until report() sees the button
// released. A press and release between two polls still gives 1, from pressed_.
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
    col_ = std::clamp<int16_t>(report.col, lowest_col_, highest_col_);
    row_ = std::clamp<int16_t>(report.row, lowest_row_, highest_row_);
    count_buttons(held);
    // Only buttons that were up before are added: going from 1 to 3 marks 2 as a fresh press.
    pressed_ = static_cast<int16_t>(pressed_ | (held & ~buttons_));
    // A released button is free again, and its reported hold is over.
    taken_ = static_cast<int16_t>(taken_ & held);
    reported_ = static_cast<int16_t>(reported_ & held);
    buttons_ = held;
    // Movement adds up between polls and stops at the ends of a signed byte: 120 and then 10 more
    // gives 127.
    if (wheel_asked_)
        wheel_ = static_cast<int16_t>(std::clamp(wheel_ + report.wheel, int{wheel_least}, int{wheel_most}));
}

std::optional<pc::CellPosition> MouseDriver::cursor_cell() const {
    if (cursor_level_ != 0) return std::nullopt;
    return pc::CellPosition{row_, col_};
}

}  // namespace kombi
