#include "platform/dos/dos_main.h"

#include "kombi/the_machine.h"
#include "platform/dos/dos_machine.h"

namespace kombi::dos {

int run_on_dos(void (*program)()) {
    static DosMachine machine;
    install_machine(machine);
    program();
    machine.end_program(0);
}

}  // namespace kombi::dos
