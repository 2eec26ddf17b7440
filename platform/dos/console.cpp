#include "platform/dos/console.h"

#include <cstdint>

#include "platform/dos/registers.h"

namespace kombi::dos {

namespace {

constexpr uint16_t standard_output = 1;
constexpr uint8_t console_attribute = 0x07;

// DOS's device information for standard output: a character device that is
// the console's output (not a file, not a printer).
bool output_is_console() {
    const Registers info = interrupt<0x21>({.ax = 0x4400, .bx = standard_output});
    constexpr uint16_t is_device = 0x80;
    constexpr uint16_t is_console_output = 0x02;
    return !info.carry && (info.dx & (is_device | is_console_output)) == (is_device | is_console_output);
}

// Characters that DOS's console acts on instead of showing: bell, backspace,
// tab, line feed and carriage return.
bool moves_cursor_only(uint8_t ch) { return ch == 7 || ch == 8 || ch == 9 || ch == 10 || ch == 13; }

void paint_cell_at_cursor(uint8_t ch) {
    interrupt<0x10>({.ax = high_low(0x09, ch), .bx = console_attribute, .cx = 1});
}

void write_bytes(const char* bytes, uint16_t count) {
    interrupt<0x21>({.ax = 0x4000, .bx = standard_output, .cx = count, .dx = near_offset(bytes)});
}

}  // namespace

void console_write_line(std::string_view text) {
    const bool on_screen = output_is_console();
    for (const char ch : text) {
        if (on_screen && !moves_cursor_only(static_cast<uint8_t>(ch)))
            paint_cell_at_cursor(static_cast<uint8_t>(ch));
        write_bytes(&ch, 1);
    }
    write_bytes("\r\n", 2);
}

}  // namespace kombi::dos
