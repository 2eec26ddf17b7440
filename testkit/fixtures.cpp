/*
 * Starts tests from a reset program state on the fixture's machine, and reports how a body stopped
 * by catching the memory machine's exceptions.
 */
#include "kombi/testing/fixtures.h"

#include "kombi/base/the_machine.h"
#include "kombi/services/program_state.h"
#include "kombi/startup/startup.h"

namespace kombi::testing {

FreshRun::FreshRun() {
    reset_program_state();
    install_machine(machine);
}

StartedRun::StartedRun() { STARTUP(); }

std::optional<int> exit_status_of(const std::function<void()>& body) {
    try {
        body();
    } catch (const memory::ProgramEnded& end) {
        return end.status;
    }
    return std::nullopt;
}

bool runs_out_of_input(const std::function<void()>& body) {
    try {
        // An exception of another type is not caught here and reaches the caller.
        body();
    } catch (const memory::InputExhausted&) {
        return true;
    }
    return false;
}

}  // namespace kombi::testing
