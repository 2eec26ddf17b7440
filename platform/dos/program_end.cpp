/*
 * Holds the cursor shape from keep_cursor_shape until end_to_dos, which restores it before DOS
 * takes over.
 */
#include "platform/dos/program_end.h"

#include "platform/dos/registers.h"
#include "platform/dos/speaker.h"

namespace kombi::dos {

namespace {

bool shape_kept = false;
uint16_t shape_at_start = 0;  // start scan line * 256 + end scan line

}  // namespace

void keep_cursor_shape() {
    shape_at_start = interrupt<0x10>({.ax = 0x0300, .bx = 0}).cx;
    shape_kept = true;
}

void end_to_dos(uint8_t status) {
    speaker_silence();
    // Without a kept shape the stored 0 means nothing, so the cursor is left alone.
    if (shape_kept) interrupt<0x10>({.ax = 0x0100, .cx = shape_at_start});
    interrupt<0x21>({.ax = high_low(0x4C, status)});
    __builtin_unreachable();
}

}  // namespace kombi::dos
