// What the launcher's command line asks for. Without arguments the launcher
// runs in the current directory; --demo runs it in the demo pack installed
// with it; --help and --version answer and end without touching the
// terminal, and anything else is refused with a short usage text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kombi {

struct CommandLine {
    enum class Action { run, answer, refuse };
    Action action = Action::run;
    std::string text;   // what to write: to standard output for answer, to standard error for refuse
    int status = 0;     // the exit status for answer (0) and refuse (2)
    bool demo = false;  // run: in the demo pack rather than the current directory
};

// program: the name the launcher was started by; arguments: the rest.
CommandLine read_command_line(std::string_view program, const std::vector<std::string_view>& arguments);

}  // namespace kombi
