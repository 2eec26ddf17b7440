/*
 * Gives a test a reset program state with the fixture's machine installed, and turns the
 * exceptions that end a run into return values.
 */
#include "kombi/testing/fixtures.h"

#include "kombi/program_state.h"
#include "kombi/startup.h"
#include "kombi/the_machine.h"

namespace kombi::testing {

FreshRun::FreshRun() {
    reset_program_state();
    install_machine(machine);
}

StartedRun::StartedRun() { STARTUP(); }

std::optional<int> exit_status_of(const std::function<void()>& body) {
    try {
        body();
    } catch (const ProgramEnded& end) {
        return end.status;
    }
    // A body that returns normally gives no status, distinct from status 0.
    return std::nullopt;
}

bool runs_out_of_input(const std::function<void()>& body) {
    try {
        body();
    } catch (const InputExhausted&) {
        return true;
    }
    return false;
}

}  // namespace kombi::testing
