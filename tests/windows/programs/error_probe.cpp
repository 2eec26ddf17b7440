// Ends with status 53 in one of two ways, so that a test sees which end is
// explained in words:
//   error_probe fatal      a fatal error: its report, then the words below it
//   error_probe lookalike  a line that reads like that report, then an
//                          ordinary end with the same status: no words
#include <cstring>

#include "kombi/base/the_machine.h"
#include "kombi/screen/fatal_error.h"
#include "kombi/windows/windows.h"

namespace {

bool fatal = false;

void probe() {
    if (fatal) kombi::fatal_error(kombi::error::file_not_found, "PROBE");
    kombi::machine().console_write_line("Error 53 at pgm-ctr: PROBE");
    kombi::machine().end_program(kombi::error::file_not_found);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    fatal = std::strcmp(argv[1], "fatal") == 0;
    return kombi::windows::run(probe);
}
