// The entry point of every program on the terminal machine: the launcher and
// the games built on the toolkit.
#pragma once

namespace kombi::terminal {

// Opens the terminal (standard input and output when both are terminals,
// otherwise the controlling terminal /dev/tty), installs the terminal machine
// and runs program, which ends through the machine's end_program. With no
// terminal at all it says so on standard error and returns 1, touching nothing.
int run_in_terminal(void (*program)());

}  // namespace kombi::terminal
