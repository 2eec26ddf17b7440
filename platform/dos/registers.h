// Software interrupts of the BIOS, DOS and the mouse driver, called from
// 16-bit code: the registers go in and come back out, with the carry flag
// (set on a DOS error) and the zero flag (the keyboard's "no key").
#pragma once

#include <cstdint>

namespace kombi::dos {

struct Registers {
    uint16_t ax = 0;
    uint16_t bx = 0;
    uint16_t cx = 0;
    uint16_t dx = 0;
    uint16_t si = 0;
    uint16_t di = 0;
    bool carry = false;
    bool zero = false;
};

// Calls interrupt Number with the given registers; DS and ES stay the
// program's segment, as the compiled code relies on.
template <uint8_t Number>
inline Registers interrupt(Registers in) {
    Registers out = in;
    uint8_t carry = 0;
    uint8_t zero = 0;
    asm volatile(
        "int %[number]\n\t"
        "setc %[carry]\n\t"
        "setz %[zero]"
        : "+a"(out.ax), "+b"(out.bx), "+c"(out.cx), "+d"(out.dx), "+S"(out.si),
          "+D"(out.di), [carry] "=qm"(carry), [zero] "=qm"(zero)
        : [number] "i"(Number)
        : "memory", "cc");
    out.carry = carry != 0;
    out.zero = zero != 0;
    return out;
}

constexpr uint16_t high_low(uint8_t high, uint8_t low) { return static_cast<uint16_t>(high << 8 | low); }
constexpr uint8_t high_byte(uint16_t word) { return static_cast<uint8_t>(word >> 8); }
constexpr uint8_t low_byte(uint16_t word) { return static_cast<uint8_t>(word); }

// The offset of an object of ours in the program's segment, for a register.
inline uint16_t near_offset(const void* object) {
    return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(object));
}

}  // namespace kombi::dos
