// The Windows console machine's way in: the PC on the console the program was
// started from. Every program on the toolkit has the same main() there:
//     int main() { return kombi::windows::run({play, kombi::reset_program_state}); }
#pragma once

#include "kombi/base/program.h"

namespace kombi::windows {

// Opens the console (the standard handles where they are the console's,
// otherwise CONIN$ and CONOUT$), installs the console machine and runs the
// program, which ends through the machine's end_program (status 0 when it
// returns). Without a console it says so on standard error and returns 1.
// A program that starts others and is come back to (kombi/base/way_back.h)
// runs again from its beginning, after the program's fresh_state, where
// given, has set its state as before its first start.
int run(const Program& program);

}  // namespace kombi::windows
