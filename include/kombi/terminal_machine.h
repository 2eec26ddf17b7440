// The terminal machine's way in: a PC emulated in the terminal the program was
// started from.
#pragma once

#include "kombi/machine.h"

namespace kombi::terminal {

// Opens the terminal (standard input and output when both are terminals,
// otherwise the controlling terminal /dev/tty), hands the terminal machine to
// install and runs program, which ends through the machine's end_program.
// With no terminal at all, or with one that cannot place the cursor
// (TERM=dumb), it says so on standard error and returns 1, touching nothing.
int run_terminal_machine(void (*install)(Machine&), void (*program)());

}  // namespace kombi::terminal
