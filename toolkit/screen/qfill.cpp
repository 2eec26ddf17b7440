/*
 * Writes rectangles of cells, or of attributes alone, straight into video memory, and swaps one
 * attribute for another over a page. Each access to a cell waits for its own retrace. Rectangles
 * share one loop that keeps interrupts off for a row at a time, while the page swap keeps them off
 * throughout.
 */
#include "kombi/screen/qfill.h"

#include "kombi/base/pc.h"
#include "kombi/base/the_machine.h"
#include "toolkit/screen/screen_access.h"

namespace kombi {

namespace {

enum class RowWrite { whole_cell, attribute_only };

// One span per row, rows 160 bytes apart; sizes below 1 are an empty rectangle.
void rectangle(int16_t row, int16_t col, int16_t height, int16_t width, uint16_t cell, RowWrite what) {
    Machine& m = machine();
    const ScreenLookup screen = screen_lookup();
    uint16_t p = screen.offset_of(row, col);
    for (int16_t y = 0; y < height; ++y) {
        m.disable_interrupts();
        for (int16_t k = 0; k < width; ++k) {
            retrace_wait(m, screen.status_port);
            const auto at = static_cast<uint16_t>(p + 2 * k);
            if (what == RowWrite::whole_cell) {
                m.write_word(screen.segment, at, cell);
            } else {
                // The attribute is the cell's second byte, so the character before it stays
                // untouched.
                m.write_byte(screen.segment, static_cast<uint16_t>(at + 1), static_cast<uint8_t>(cell >> 8));
            }
        }
        m.enable_interrupts();
        p = static_cast<uint16_t>(p + bytes_per_row);
    }
}

uint16_t cell_word(int16_t char_code, int16_t attr) {
    // Narrowing to bytes first keeps a negative value's sign bits out of the other half: B0h and
    // 1Fh give 1FB0h.
    return static_cast<uint16_t>(static_cast<uint8_t>(char_code) | (static_cast<uint8_t>(attr) << 8));
}

}  // namespace

void QFILL(int16_t row, int16_t col, int16_t height, int16_t width, int16_t char_code, int16_t attr) {
    rectangle(row, col, height, width, cell_word(char_code, attr), RowWrite::whole_cell);
}

void QATTR(int16_t row, int16_t col, int16_t height, int16_t width, int16_t attr) {
    rectangle(row, col, height, width, cell_word(0, attr), RowWrite::attribute_only);
}

void recolor(int16_t old_attr, int16_t new_attr) {
    Machine& m = machine();
    const ScreenLookup screen = screen_lookup();
    const auto from = static_cast<uint8_t>(old_attr);
    const auto to = static_cast<uint8_t>(new_attr);
    m.disable_interrupts();
    // Attributes lie at the odd offsets, hence the start at 1 and the step of 2.
    for (uint16_t offset = 1; offset < pc::page_bytes; offset += 2) {
        retrace_wait(m, screen.status_port);
        if (m.read_byte(screen.segment, offset) == from) m.write_byte(screen.segment, offset, to);
    }
    m.enable_interrupts();
}

}  // namespace kombi
