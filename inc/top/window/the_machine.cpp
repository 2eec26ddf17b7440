/*
 * Holds an unowned pointer, null until install_machine(), which must precede machine().
 */
#include "inc/top/window/the_machine.h"

namespace kombi {

namespace {
Machine* installed = nullptr;
}

void install_machine(Machine& machine) { installed = &machine; }

Machine& machine() { return *installed; }

}  // namespace kombi
