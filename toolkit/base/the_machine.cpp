#include "kombi/base/the_machine.h"

namespace kombi {

namespace {
Machine* installed = nullptr;
}

void install_machine(Machine& machine) { installed = &machine; }

Machine& machine() { return *installed; }

void end_program(int status) {
    installed->end_program(status);
    __builtin_trap();  // a machine's end never returns
}

}  // namespace kombi
