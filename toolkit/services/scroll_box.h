// What the scrolling services share: a box of the window stack with rows over
// a longer list, a scroll bar in its right frame side, a text in its bottom
// frame line, and the input the user gives them, keys and mouse read alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "kombi/base/text.h"
#include "kombi/services/box_look.h"

namespace kombi {

// An open box; close() gives back what it covers.
struct ScrollBox {
    int16_t top, left, height, width;
    int16_t attr, bar_attr;
    uint16_t bottom_edge;   // the bottom frame line's edge cell, glyph and attribute
    std::size_t count;      // items
    std::size_t first = 0;  // the item in the first row, from 0

    int16_t rows() const { return static_cast<int16_t>(height - 2); }
    int16_t inner_width() const { return static_cast<int16_t>(width - 2); }
    int16_t row_of(std::size_t item) const { return static_cast<int16_t>(top + 1 + (item - first)); }
    std::size_t last_first() const { return count > static_cast<std::size_t>(rows()) ? count - rows() : 0; }
    bool scrolls() const { return count > static_cast<std::size_t>(rows()); }
    // The thumb's row on the scroll bar of a box that scrolls.
    int16_t thumb_row() const;
    // Whether the cell (row, col) lies on the box, its frame included.
    bool covers(int16_t row, int16_t col) const {
        return row >= top && row < top + height && col >= left && col < left + width;
    }
    // The item shown in a screen row, or count when the row shows none.
    std::size_t item_at(int16_t row) const;

    // One row's text, cut or padded to the inside, in attr.
    void show_row(int16_t row, std::string_view text) const;
    // The bar over a row, or the row in the box's colour again.
    void highlight(int16_t row, bool on) const;
    // The scroll bar for the first row: ▲, a track ▒ with the thumb █ and ▼.
    void show_scroll_bar() const;
    // A text flush right in the bottom frame line, the edge restored first.
    void show_bottom_text(std::string_view text) const;
    void close() const;
};

// Opens the box (BoxLook's zeros taken from the colour scheme), the title
// centred on its top frame line.
ScrollBox open_scroll_box(Cp437Text title, BoxArea area, BoxLook look, std::size_t count);

// What one wait brought.
enum class Command {
    up,
    down,
    page_up,
    page_down,
    home,
    end,
    enter,
    esc,
    space,
    tab,
    back_tab,
    character,
    other_key,
    point,
    take,
    cancel,
    release,  // the mouse: left, right, both buttons, none
    wheel     // the mouse's wheel turned
};

// The lines the view moves for each step of the wheel.
inline constexpr long wheel_lines = 3;

struct Input {
    Command command;
    char character = 0;        // for Command::character
    int16_t row = 0, col = 0;  // for the mouse: the cell under the pointer
    bool pressed = false;      // for the mouse: the button went down in this wait
    int16_t wheel = 0;         // for Command::wheel: steps, positive towards the user
};

// The mouse as the last wait left it, with wheel steps read together with a
// change of the buttons and still to be given.
struct MouseState {
    int16_t buttons = 0, row = 0, col = 0;
    bool has_wheel = false;
    int16_t wheel_owed = 0;
};

// The mouse as it stands, so that a button still held from before is no
// press, and the wheel asked for; no buttons without a mouse.
MouseState mouse_now();

// Waits for a key, or with a mouse present for a change of the buttons, a
// move while one is held or a turn of the wheel.
Input next_input(MouseState& mouse);

// Where a click on the scroll bar moves: a line or a page up or down, 0 off
// the bar; for a box that scrolls.
int scroll_bar_step(const ScrollBox& box, int16_t row, int16_t col);

}  // namespace kombi
