// The launcher as a command: `kombi` runs it in this terminal; --help and
// --version answer on standard output and end before the terminal is touched.
#include <cstdio>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/launcher.h"
#include "kombi/terminal/terminal.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const kombi::CommandLine line = kombi::read_command_line("kombi", arguments);
    switch (line.action) {
        case kombi::CommandLine::Action::run:
            return kombi::terminal::run(kombi::run_launcher);
        case kombi::CommandLine::Action::answer:
            std::fputs(line.text.c_str(), stdout);
            return line.status;
        case kombi::CommandLine::Action::refuse:
            std::fputs(line.text.c_str(), stderr);
            return line.status;
    }
    return 2;
}
