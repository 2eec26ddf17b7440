// The terminal machine's way in: a PC emulated in the terminal the program was
// started from. Every program on the toolkit has the same main() there:
//     int main() { return kombi::terminal::run(play); }
#pragma once

#include "kombi/base/program.h"

namespace kombi::terminal {

// Opens the terminal (standard input and output when both are terminals,
// otherwise the controlling terminal /dev/tty), installs the terminal machine
// and runs the program, which ends through the machine's end_program (status
// 0 when it returns). A program it starts takes its place in the process, so
// no program runs twice in one. With no terminal at all, or with one that
// cannot place the cursor (TERM=dumb), it says so on standard error and
// returns 1, touching nothing.
int run(const Program& program);

}  // namespace kombi::terminal
