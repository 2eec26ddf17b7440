// kombi.exe: the launcher on the Windows console; --demo runs it in the pack
// it came with, the folder that holds kombi.exe; --help and --version answer
// on standard output and end before the console is touched. A game that
// comes back has it start again with the toolkit's state as at its first
// start.
#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/launcher.h"
#include "kombi/screen/fatal_error.h"
#include "kombi/services/program_state.h"
#include "kombi/windows/windows.h"

namespace {

// Into the folder that holds this program, where the pack's game directories
// lie beside it; false when it cannot be entered.
bool enter_demo_pack() {
    std::wstring path(MAX_PATH, L'\0');
    DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    while (n == path.size()) {
        path.resize(path.size() * 2);
        n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    }
    path.resize(n);
    const std::size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return false;
    path.resize(slash + 1);
    return SetCurrentDirectoryW(path.c_str()) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const kombi::CommandLine line = kombi::read_command_line("kombi", arguments);
    switch (line.action) {
        case kombi::CommandLine::Action::run:
            if (line.demo && !enter_demo_pack()) {
                std::fprintf(stderr,
                             "kombi: error %d, path not found: the folder of kombi.exe cannot be entered\n",
                             kombi::error::path_not_found);
                return kombi::error::path_not_found;
            }
            return kombi::windows::run({kombi::run_launcher, kombi::reset_program_state});
        case kombi::CommandLine::Action::answer: std::fputs(line.text.c_str(), stdout); return line.status;
        case kombi::CommandLine::Action::refuse: std::fputs(line.text.c_str(), stderr); return line.status;
    }
    return 2;
}
