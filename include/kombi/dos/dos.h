// The DOS machine's way in: the real PC, the program built as a 16-bit .COM
// program. Every program on the toolkit has the same main() there:
//     int main() { return kombi::dos::run({play, kombi::reset_program_state}); }
#pragma once

#include "kombi/base/program.h"

namespace kombi::dos {

// Installs the DOS machine and runs the program, which ends through the
// machine (status 0 when it returns). When a program it started comes back
// (kombi/base/way_back.h), the program's fresh_state, where given, sets its
// state as before its first start, and it runs again from its beginning, in
// the directory it started in.
int run(const Program& program);

}  // namespace kombi::dos
