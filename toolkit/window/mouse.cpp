#include "kombi/window/mouse.h"

#include "kombi/base/pc.h"
#include "kombi/base/the_machine.h"

namespace kombi {
namespace {

namespace function = pc::mouse_function;

// Driver points to a cell position counted from 1: exact division, rounded
// down, also for a (never reported) negative position.
int16_t cell_of(int16_t points) {
    int quotient = points / pc::mouse_points_per_cell;
    if (points % pc::mouse_points_per_cell < 0) --quotient;
    return static_cast<int16_t>(quotient + 1);
}

// The button bits of BX; BH holds the wheel's steps for a driver that
// counts them, and a step is no button.
int16_t buttons_of(int16_t bx) { return static_cast<int16_t>(bx & 0xFF); }

}  // namespace

void MOUSECALL(int16_t& func, int16_t& b, int16_t& c, int16_t& d) {
    // Until a mouse has been found, every request first asks for one.
    if (MousePresent == 0) {
        const MouseRegisters status = machine().mouse_request({function::reset, 0, 0, 0});
        if (status.ax != 0) MousePresent = -1;
    }
    // The request goes out whether or not a mouse was found.
    const MouseRegisters out = machine().mouse_request({func, b, c, d});
    func = out.ax;
    b = out.bx;
    c = out.cx;
    d = out.dx;
}

void MOUSEPOS(int16_t& horiz, int16_t& vert, int16_t& buttons, int16_t unit) {
    int16_t func = function::buttons_and_position, b = 0, c = 0, d = 0;
    MOUSECALL(func, b, c, d);
    if (unit == 0) {
        horiz = c;
        vert = d;
        buttons = buttons_of(b);
    } else if (unit == 1) {
        horiz = cell_of(c);
        vert = cell_of(d);
        buttons = buttons_of(b);
    }
    // Any other unit leaves the caller's values as they were.
}

bool ask_for_wheel() {
    int16_t func = function::wheel_support, b = 0, c = 0, d = 0;
    MOUSECALL(func, b, c, d);
    return func == function::wheel_known && (c & 1) != 0;
}

MouseReading read_mouse() {
    int16_t func = function::buttons_and_position, b = 0, c = 0, d = 0;
    MOUSECALL(func, b, c, d);
    return {cell_of(c), cell_of(d), buttons_of(b), static_cast<int8_t>(static_cast<uint16_t>(b) >> 8)};
}

void MOUSECURSOR(int16_t on) {
    int16_t func = 0, b = 0, c = 0, d = 0;
    // The flag says what was asked for, whether or not a mouse answers.
    if (on == 0) {
        MouseVisible = 0;
        func = function::hide_cursor;
    } else {
        MouseVisible = -1;
        func = function::show_cursor;
    }
    MOUSECALL(func, b, c, d);
}

}  // namespace kombi
