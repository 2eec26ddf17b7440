// The BIOS's tick count at 0040:006Ch, advanced by the timer interrupt about
// 18.2 times a second (every 54.9 ms).
#pragma once

#include <cstdint>

#include "platform/dos/far_memory.h"

namespace kombi::dos {

inline uint16_t bios_ticks() { return far_read_word(0x0040, 0x006C); }

// The number of ticks nearest a time in milliseconds, at least one for any
// time above zero.
constexpr uint16_t ticks_for(uint16_t milliseconds) {
    if (milliseconds == 0) return 0;
    const uint32_t ticks = (uint32_t{milliseconds} * 1165 + 32000) / 64000;  // 18.2065 per second
    return ticks == 0 ? 1 : static_cast<uint16_t>(ticks);
}

}  // namespace kombi::dos
