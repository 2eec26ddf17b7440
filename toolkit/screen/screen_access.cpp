/*
 * Picks the video buffer and status port by the machine's current mode, and turns rows and columns
 * counted from 1 into byte offsets.
 */
#include "toolkit/screen/screen_access.h"

#include "kombi/base/pc.h"
#include "kombi/base/the_machine.h"

namespace kombi {

uint16_t ScreenLookup::offset_of(int16_t row, int16_t col) const {
    const auto r = static_cast<uint16_t>(row - 1);
    const auto c = static_cast<uint16_t>(col - 1);
    // With 80 columns, row 2, column 3 gives (80 + 2) * 2 = 164.
    return static_cast<uint16_t>(static_cast<uint16_t>(r * columns + c) * 2);
}

ScreenLookup screen_lookup() {
    const VideoMode mode = machine().video_mode();
    if (mode.mode == pc::mono_video_mode) return {pc::mono_segment, pc::mono_status_port, mode.columns};
    return {pc::color_segment, pc::color_status_port, mode.columns};
}

void retrace_wait(uint16_t status_port) { retrace_wait(machine(), status_port); }

}  // namespace kombi
