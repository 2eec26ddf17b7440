// The PC's own facts, named once: the text display's memory, segments and
// status ports, its size, the BIOS clock, the equipment word and the mouse
// driver's functions. Every layer and machine takes them from here.
#pragma once

#include <array>
#include <cstdint>

namespace kombi::pc {

// The text display: 25 rows of 80 cells, one page of 2000 cell words.
inline constexpr int16_t text_rows = 25;
inline constexpr int16_t text_columns = 80;
inline constexpr uint16_t page_cells = 2000;
inline constexpr uint16_t page_bytes = 4000;
static_assert(page_cells == text_rows * text_columns && page_bytes == 2 * page_cells);
// One page's cell words in reading order.
using PageCells = std::array<uint16_t, page_cells>;

// A cell of the text display, counted from 1 (the top-left cell is 1, 1).
struct CellPosition {
    int16_t row = 1;
    int16_t col = 1;
    constexpr bool operator==(const CellPosition&) const = default;
};

// Video memory: physical B0000h to C7FFFh holds every offset of both text
// segments (B000h for the monochrome adapter's mode 7, B800h otherwise). A
// cell word is the character in its low byte and the attribute in its high
// byte; blank in light grey on black is what memory holds at the start.
inline constexpr uint32_t video_memory_base = 0xB0000;
inline constexpr uint32_t video_memory_size = 0x18000;
inline constexpr uint16_t color_segment = 0xB800;
inline constexpr uint16_t mono_segment = 0xB000;
inline constexpr uint16_t blank_cell = 0x0720;
inline constexpr uint8_t color_video_mode = 3;  // 80 x 25 in 16 colours
inline constexpr uint8_t mono_video_mode = 7;

// The display status ports and their bits: bit 0 while the display is in a
// retrace, bit 3 while in the vertical retrace.
inline constexpr uint16_t color_status_port = 0x3DA;
inline constexpr uint16_t mono_status_port = 0x3BA;
inline constexpr uint8_t status_retrace = 0x01;
inline constexpr uint8_t status_vertical_retrace = 0x08;

// The BIOS clock ticks 1,193,182 / 65,536 times a second.
inline constexpr int64_t tick_period_ns = 54'925'439;

// Bits 4 and 5 of the BIOS equipment word: the display at start. Both set
// is the monochrome adapter; bit 5 alone an 80-column colour display.
inline constexpr uint16_t equipment_video_bits = 0x0030;
inline constexpr uint16_t equipment_mono_display = 0x0030;
inline constexpr uint16_t equipment_color_display = 0x0020;

// The mouse driver counts 8 points per text cell in both directions and
// reports three buttons.
inline constexpr int16_t mouse_points_per_cell = 8;
inline constexpr int16_t mouse_buttons = 3;

// The mouse driver's functions (INT 33h, AX).
namespace mouse_function {
inline constexpr int16_t reset = 0;
inline constexpr int16_t show_cursor = 1;
inline constexpr int16_t hide_cursor = 2;
inline constexpr int16_t buttons_and_position = 3;
inline constexpr int16_t set_position = 4;
inline constexpr int16_t press_count = 5;    // BX the button: 0 left, 1 right, 2 middle
inline constexpr int16_t release_count = 6;  // the same
inline constexpr int16_t horizontal_bounds = 7;
inline constexpr int16_t vertical_bounds = 8;
// The wheel extension: asks for the wheel; AX 574Dh ("WM") where the driver
// knows it, CX bit 0 set where the mouse has one.
inline constexpr int16_t wheel_support = 0x11;
inline constexpr int16_t wheel_known = 0x574D;
}  // namespace mouse_function

}  // namespace kombi::pc
