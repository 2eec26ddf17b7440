// The DOS services of the machine: directory change and program start, with
// DOS's error codes turned into the outcomes the core knows.
#include <string>

#include "kombi/base/way_back.h"
#include "platform/dos/dos_machine.h"
#include "platform/dos/program_end.h"
#include "platform/dos/program_start.h"
#include "platform/dos/registers.h"
#include "platform/dos/speaker.h"
#include "platform/dos/way_back.h"

namespace kombi::dos {

namespace {

constexpr uint16_t dos_file_not_found = 2;
constexpr uint16_t dos_path_not_found = 3;

// The program file kinds DOS runs, in the order its command interpreter
// looks for them.
constexpr std::string_view program_extensions[] = {".COM", ".EXE"};

}  // namespace

// int 21h function 2Ah: the year in CX, the month in DH, the day in DL (and
// the day of the week in AL). The call alone, without the registers the
// general interrupt call keeps: every program carries it.
Date DosMachine::today() {
    uint16_t ax = 0x2A00, cx = 0, dx = 0;
    asm volatile("int $0x21" : "+a"(ax), "=c"(cx), "=d"(dx) : : "cc");
    return {cx, high_byte(dx), low_byte(dx)};
}

// The name goes to DOS byte for byte, in code page 437 ("d\x81kat").
DosResult DosMachine::change_directory(std::string_view name) {
    char path[80];
    if (name.size() >= sizeof path) return DosResult::path_not_found;
    name.copy(path, name.size());
    path[name.size()] = 0;
    const Registers r = interrupt<0x21>({.ax = 0x3B00, .dx = near_offset(path)});
    return r.carry ? DosResult::path_not_found : DosResult::ok;
}

// Only the current directory is looked in, never the search path. Once the
// program has run, this one ends with its exit code and draws nothing more;
// a program that comes back with status_back_to_launcher has this one start
// again instead. A start of the program that waits for this one is the way
// back to it (kombi/base/way_back.h): this one ends with that status.
DosResult DosMachine::start_program(std::string_view name) {
    speaker_silence();
    for (const std::string_view extension : program_extensions) {
        StartOutcome outcome;
        {
            std::string file(name);
            file += extension;
            if (is_waiting_parent(file)) end_to_dos(static_cast<uint8_t>(status_back_to_launcher));
            outcome = run_program_file(file);
        }
        if (outcome.dos_error == 0) {
            if (outcome.exit_code == status_back_to_launcher) start_again();
            end_to_dos(outcome.exit_code);
        }
        if (outcome.dos_error != dos_file_not_found && outcome.dos_error != dos_path_not_found) {
            return DosResult::cannot_start;
        }
    }
    return DosResult::file_not_found;
}

}  // namespace kombi::dos
