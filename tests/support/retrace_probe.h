// A program that waits for the display's vertical retrace as programs for
// the PC do (bit 3 of the colour status port clear, then set) ten times,
// then says on row 2 whether each wait ended: "retrace: 10 frames", or
// "retrace: never" where the bit did not come within four frames of reads.
// A key ends it.
#pragma once

#include <cstdint>
#include <string>

#include "kombi/base/pc.h"
#include "kombi/base/the_machine.h"
#include "kombi/interaction/input_wait.h"
#include "kombi/screen/qfill.h"
#include "kombi/screen/qprint.h"
#include "kombi/startup/startup.h"

namespace kombi::testing {

inline bool wait_for_vertical_retrace() {
    constexpr int bound = 4 * 2 * 449;  // four frames of reads
    int reads = 0;
    while (machine().read_port(pc::color_status_port) & pc::status_vertical_retrace)
        if (++reads > bound) return false;
    while (!(machine().read_port(pc::color_status_port) & pc::status_vertical_retrace))
        if (++reads > bound) return false;
    return true;
}

inline void retrace_probe() {
    STARTUP();
    QFILL(1, 1, 25, 80, ' ', 0x07);
    bool seen = true;
    for (int frame = 0; frame < 10 && seen; ++frame) seen = wait_for_vertical_retrace();
    QPRINT(2, 2, seen ? "retrace: 10 frames" : "retrace: never", 0x07);
    std::string text;
    int16_t code = 0, special = 0, mode = wait_keyboard;
    WAITINPUT(text, code, special, mode);
}

}  // namespace kombi::testing
