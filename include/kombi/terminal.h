// The entry point of every program on the terminal machine: the launcher and
// the games built on the toolkit. main() is one line:
//     int main() { return kombi::terminal::run_in_terminal(play); }
#pragma once

#include "kombi/terminal_machine.h"
#include "kombi/the_machine.h"

namespace kombi::terminal {

// Runs program on the toolkit in the terminal: the core gets the terminal
// machine, and program ends through it.
inline int run_in_terminal(void (*program)()) { return run_terminal_machine(install_machine, program); }

}  // namespace kombi::terminal
