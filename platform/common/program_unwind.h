// Programs that take each other's place on one stack, on a machine that runs
// every program of its process there: the page, which cannot start a process,
// and Windows, where a program this one started that comes back has this one
// run again from its beginning (kombi/base/way_back.h). The machine's
// start_program and end_program unwind the running program, running the
// destructors of every layer on the way, to the machine's run, which goes on
// with the program that takes its place or ends with the status.
#pragma once

#include <string>

namespace kombi {

// The running program gives way to function, which runs in its place under
// the name name (its file's name).
[[noreturn]] void unwind_to_start(void (*function)(), std::string name);
// The running program gives way to itself: it runs again from its beginning.
[[noreturn]] void unwind_to_start_again();
// The running program ends with status.
[[noreturn]] void unwind_to_end(int status);

class ProgramRuns {
public:
    // Told before each program runs: its name, and whether a program has
    // run before it in this process.
    using Starting = void (*)(const std::string& name, bool again);

    // fresh_state (where given) sets a program's state as at a first start;
    // it is called before each run but the process's first, after starting.
    ProgramRuns(void (*fresh_state)(), Starting starting) : fresh_state_(fresh_state), starting_(starting) {}

    // Runs function, named name, and each program that a start puts in its
    // place, until one ends; returns its status. A program that returns ends
    // through the machine's end_program(0).
    int run(void (*function)(), std::string name);
    // The name of the program that ran last.
    const std::string& name() const { return name_; }

private:
    void begin();

    void (*fresh_state_)();
    Starting starting_;
    bool ran_ = false;
    std::string name_;
};

}  // namespace kombi
