// Starting another program through DOS. A .COM program owns all memory, so
// the launcher first keeps only its own 64 KiB segment; DOS then loads the
// program beside it and returns when that program has ended. DOS cannot
// replace a program in place: the caller ends at once with the started
// program's exit code.
#pragma once

#include <cstdint>
#include <string_view>

namespace kombi::dos {

struct StartOutcome {
    uint16_t dos_error = 0;  // 0: the program ran and ended
    uint8_t exit_code = 0;   // its status, when it ran
};

// Runs the program file (a name with its extension, code page 437) from the
// current directory, with an empty command line.
StartOutcome run_program_file(std::string_view file_name);

}  // namespace kombi::dos
