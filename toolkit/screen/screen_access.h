// What every screen primitive shares: finding the video buffer for the current
// mode, the retrace wait before each cell transfer, and 16-bit cell offsets.
#pragma once

#include <cstdint>

#include "kombi/base/machine.h"
#include "kombi/base/pc.h"

namespace kombi {

struct ScreenLookup {
    uint16_t segment;      // B000h in mode 7, B800h otherwise
    uint16_t status_port;  // 3BAh in mode 7, 3DAh otherwise
    uint8_t columns;       // as the BIOS reports them

    // Byte offset of (row, col), in 16-bit arithmetic like the hardware's.
    uint16_t offset_of(int16_t row, int16_t col) const;
};

inline constexpr uint16_t bytes_per_row = 160;

ScreenLookup screen_lookup();             // asks the BIOS for the current mode
void retrace_wait(uint16_t status_port);  // returns at the start of a retrace

// The same on the machine m, written out where it is called: a primitive's
// loop waits before every cell.
inline void retrace_wait(Machine& m, uint16_t status_port) {
    while (m.read_port(status_port) & pc::status_retrace) {
    }
    while (!(m.read_port(status_port) & pc::status_retrace)) {
    }
}

}  // namespace kombi
