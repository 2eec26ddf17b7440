// Failures of the DOS runtime itself (the heap is full, the standard library
// gives up): the system's fatal error report, made without the heap, and the
// end of the program with the error number as its status.
#pragma once

#include <cstdint>

namespace kombi::dos {

[[noreturn]] void emergency_end(uint8_t number, const char* where);
[[noreturn]] void out_of_memory();

}  // namespace kombi::dos
