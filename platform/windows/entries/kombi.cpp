// kombi.exe: the launcher on the Windows console; --help and --version answer
// on standard output and end before the console is touched.
#include <cstdio>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/launcher.h"
#include "kombi/windows/windows.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const kombi::CommandLine line = kombi::read_command_line("kombi", arguments);
    switch (line.action) {
        case kombi::CommandLine::Action::run:
            return kombi::windows::run(kombi::run_launcher);
        case kombi::CommandLine::Action::answer:
            std::fputs(line.text.c_str(), stdout);
            return line.status;
        case kombi::CommandLine::Action::refuse:
            std::fputs(line.text.c_str(), stderr);
            return line.status;
    }
    return 2;
}
