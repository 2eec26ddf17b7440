// The entry point of every program on DOS: the launcher and the games built
// on the toolkit.
#pragma once

namespace kombi::dos {

// Installs the DOS machine and runs program; the program ends through the
// machine (status 0 when it returns).
int run_on_dos(void (*program)());

}  // namespace kombi::dos
