#include "platform/dos/dos_main.h"

#include "kombi/base/the_machine.h"
#include "platform/dos/dos_machine.h"
#include "platform/dos/program_end.h"

namespace kombi::dos {

int run_on_dos(void (*program)()) {
    static DosMachine machine;
    keep_cursor_shape();
    install_machine(machine);
    program();
    machine.end_program(0);
}

}  // namespace kombi::dos
