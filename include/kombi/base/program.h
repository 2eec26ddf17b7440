// A program as a machine runs it: every machine is entered the same way,
//     int main() { return kombi::MACHINE::run(play); }
// with MACHINE one of terminal, dos, web, windows. What a machine needs
// besides the program's function to start it afresh is given with it:
//     int main() { return kombi::windows::run({play, kombi::reset_program_state}); }
#pragma once

#include <span>
#include <string_view>

namespace kombi {

// A program that a start_program can find by its file, on a machine that
// cannot start a process of its own (the page): the file at path (absolute,
// UTF-8) is made, and starting it runs function in place of the program
// that started it.
struct ProgramFile {
    std::string_view path;
    void (*function)();
};

struct Program {
    // Not explicit: run(play) runs play.
    constexpr Program(void (*program)(), void (*fresh)() = nullptr,
                      std::span<const ProgramFile> startable = {})
        : function(program), fresh_state(fresh), files(startable) {}

    // What the program does, from its start to its end (status 0 when it
    // returns).
    void (*function)();
    // Sets the program's state as at a first start (for a program on the
    // toolkit, kombi::reset_program_state). A machine calls it before each
    // run of a program but a process's first: where a program that this one
    // started comes back and this one runs again from its beginning (DOS,
    // Windows: kombi/base/way_back.h), and on the page at every program start
    // and every run again. Without it a program runs again on the state it
    // was left in.
    void (*fresh_state)();
    // The programs a start can find, on a machine that cannot start a
    // process; the others start the program's file. function is found here,
    // where it is one of them, and starts in its file's folder.
    std::span<const ProgramFile> files;
};

}  // namespace kombi
