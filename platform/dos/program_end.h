// The end of the program: the speaker falls silent and DOS gets the status.
#pragma once

#include <cstdint>

namespace kombi::dos {

[[noreturn]] void end_to_dos(uint8_t status);

}  // namespace kombi::dos
