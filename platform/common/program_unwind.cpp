/*
 * Swaps the running program for another by throwing an Unwind that ProgramRuns::run catches before
 * it loops or returns. The unwind functions therefore work only beneath run, and a catch-all in a
 * program must rethrow.
 */
#include "platform/common/program_unwind.h"

#include <utility>

#include "kombi/base/the_machine.h"

namespace kombi {

namespace {

// What unwinds the running program: the program that takes its place
// (nullptr: none, the run ends with status).
struct Unwind {
    void (*function)();
    std::string name;
    bool again;
    int status;
};

}  // namespace

void unwind_to_start(void (*function)(), std::string name) {
    throw Unwind{function, std::move(name), false, 0};
}

void unwind_to_start_again() { throw Unwind{nullptr, {}, true, 0}; }

void unwind_to_end(int status) { throw Unwind{nullptr, {}, false, status}; }

void ProgramRuns::begin() {
    starting_(name_, ran_);
    // ran_ is still false on the first pass, so the first program keeps its initial state.
    if (ran_ && fresh_state_ != nullptr) fresh_state_();
    ran_ = true;
}

int ProgramRuns::run(void (*function)(), std::string name) {
    name_ = std::move(name);
    for (;;) {
        begin();
        try {
            function();
            end_program(0);
        } catch (Unwind& unwind) {
            // With again set, function and name_ stay as they were and the loop repeats them.
            if (unwind.function != nullptr) {
                function = unwind.function;
                name_ = std::move(unwind.name);
            } else if (!unwind.again) {
                return unwind.status;
            }
        }
    }
}

}  // namespace kombi
