/*
 * Turns the current video mode into a buffer address, and times access by polling the status port.
 */
#include "toolkit/screen/screen_access.h"

#include "kombi/base/the_machine.h"

namespace kombi {

namespace {
constexpr uint8_t monochrome_mode = 7;
}

uint16_t ScreenLookup::offset_of(int16_t row, int16_t col) const {
    // Positions count from 1: row 2, column 3 of 80 gives (80 + 2) * 2 = 164.
    const auto r = static_cast<uint16_t>(row - 1);
    const auto c = static_cast<uint16_t>(col - 1);
    return static_cast<uint16_t>(static_cast<uint16_t>(r * columns + c) * 2);
}

ScreenLookup screen_lookup() {
    const VideoMode mode = machine().video_mode();
    if (mode.mode == monochrome_mode) return {0xB000, 0x3BA, mode.columns};
    return {0xB800, 0x3DA, mode.columns};
}

void retrace_wait(uint16_t status_port) {
    Machine& m = machine();
    // Sits out a retrace already under way, which might be about to end.
    while (m.read_port(status_port) & 1) {
    }
    while (!(m.read_port(status_port) & 1)) {
    }
}

}  // namespace kombi
