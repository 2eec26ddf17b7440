// The processor's I/O ports and its interrupt flag.
#pragma once

#include <cstdint>

namespace kombi::dos {

inline uint8_t port_in(uint16_t port) {
    uint8_t value;
    // A constant port up to 255 may go into the instruction itself; others travel in DX.
    asm volatile("inb %w[port], %[value]" : [value] "=a"(value) : [port] "Nd"(port));
    return value;
}

inline void port_out(uint16_t port, uint8_t value) {
    asm volatile("outb %[value], %w[port]" : : [value] "a"(value), [port] "Nd"(port));
}

// The memory clobber keeps the compiler from moving memory accesses across the switch.
inline void interrupts_off() { asm volatile("cli" ::: "memory"); }
inline void interrupts_on() { asm volatile("sti" ::: "memory"); }

}  // namespace kombi::dos
