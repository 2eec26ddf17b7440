// Memory outside the program's own segment (video memory, the BIOS data
// area, the interrupt table), reached through the FS register: the compiler
// keeps DS and ES on the program's segment and never uses FS.
#pragma once

#include <cstdint>

namespace kombi::dos {

inline uint8_t far_read_byte(uint16_t segment, uint16_t offset) {
    uint8_t value;
    asm volatile("movw %w[segment], %%fs\n\tmovb %%fs:(%[offset]), %[value]"
                 : [value] "=q"(value)
                 : [segment] "r"(segment), [offset] "r"(uint32_t{offset}));
    return value;
}

inline void far_write_byte(uint16_t segment, uint16_t offset, uint8_t value) {
    asm volatile("movw %w[segment], %%fs\n\tmovb %[value], %%fs:(%[offset])"
                 :
                 : [segment] "r"(segment), [offset] "r"(uint32_t{offset}), [value] "q"(value)
                 : "memory");
}

// A word at offset FFFFh would cross the end of the segment, which the
// processor faults on; it is moved as two bytes, the second at offset 0.
inline uint16_t far_read_word(uint16_t segment, uint16_t offset) {
    if (offset == 0xFFFF) {
        return static_cast<uint16_t>(far_read_byte(segment, offset) | far_read_byte(segment, 0) << 8);
    }
    uint16_t value;
    asm volatile("movw %w[segment], %%fs\n\tmovw %%fs:(%[offset]), %[value]"
                 : [value] "=r"(value)
                 : [segment] "r"(segment), [offset] "r"(uint32_t{offset}));
    return value;
}

inline void far_write_word(uint16_t segment, uint16_t offset, uint16_t value) {
    if (offset == 0xFFFF) {
        far_write_byte(segment, offset, static_cast<uint8_t>(value));
        far_write_byte(segment, 0, static_cast<uint8_t>(value >> 8));
        return;
    }
    asm volatile("movw %w[segment], %%fs\n\tmovw %[value], %%fs:(%[offset])"
                 :
                 : [segment] "r"(segment), [offset] "r"(uint32_t{offset}), [value] "r"(value)
                 : "memory");
}

}  // namespace kombi::dos
