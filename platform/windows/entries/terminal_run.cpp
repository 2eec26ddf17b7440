// On Windows the terminal a program was started from is its console: a
// program written for the terminal machine (kombi::terminal::run) builds
// unchanged and runs on the console machine.
#include "kombi/terminal/terminal.h"
#include "kombi/windows/windows.h"

namespace kombi::terminal {

int run(const Program& program) { return windows::run(program); }

}  // namespace kombi::terminal
