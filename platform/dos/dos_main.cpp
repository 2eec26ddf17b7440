#include "kombi/base/the_machine.h"
#include "kombi/dos/dos.h"
#include "platform/dos/dos_machine.h"
#include "platform/dos/dos_storage.h"
#include "platform/dos/program_end.h"
#include "platform/dos/way_back.h"

namespace kombi::dos {

namespace {

// Where start_again goes: the frame and stack of run, as when it
// first called the program, so that no trip leaves anything on the stack.
void* restart_point[5];
void (*running)() = nullptr;
void (*fresh_state_of_running)() = nullptr;

DosMachine& the_dos_machine() {
    static DosMachine machine;
    return machine;
}

}  // namespace

void keep_files_in(Storage& storage) { the_dos_machine().use_storage(storage); }

int run(const Program& program) {
    DosMachine& machine = the_dos_machine();
    running = program.function;
    fresh_state_of_running = program.fresh_state;
    keep_cursor_shape();
    install_machine(machine);
    keep_start_directory();
    if (__builtin_setjmp(restart_point) != 0) {
        back_to_start_directory();
        if (fresh_state_of_running != nullptr) fresh_state_of_running();
    }
    running();
    machine.end_program(0);
}

void start_again() { __builtin_longjmp(restart_point, 1); }

}  // namespace kombi::dos
