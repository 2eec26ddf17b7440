// The machine the core runs on. The program's entry point installs one before
// anything else runs; every primitive reaches the platform through it.
#pragma once

#include "kombi/base/machine.h"

namespace kombi {

void install_machine(Machine& machine);
Machine& machine();

// Ends the program with status through the machine; never returns.
[[noreturn]] void end_program(int status);

}  // namespace kombi
