// The launcher as a command: `kombi` runs it in this terminal; --demo runs it
// in the demo pack installed with it; --help and --version answer on standard
// output and end before the terminal is touched.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/launcher.h"
#include "kombi/base/visible_text.h"
#include "kombi/screen/fatal_error.h"
#include "kombi/terminal/terminal.h"

// Where the demo pack is installed, from the directory of the program.
#ifndef KOMBI_DEMO_PACK
#define KOMBI_DEMO_PACK "../lib/kombi/pack"
#endif

namespace {

// The directory that holds this program, as the system knows it.
std::string program_directory() {
    std::vector<char> path(PATH_MAX + 1);
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) return {};
    const std::string program(path.data(), static_cast<std::size_t>(length));
    return program.substr(0, program.rfind('/') + 1);
}

// Into the installed demo pack, or, in a build tree, the play folder that
// `make run` lays out beside the program; false when neither is there.
bool enter_demo_pack(std::string& tried) {
    const std::string directory = program_directory();
    for (const std::string& pack : {directory + KOMBI_DEMO_PACK, directory + "play"}) {
        if (chdir(pack.c_str()) == 0) return true;
        if (tried.empty()) tried = std::filesystem::path(pack).lexically_normal().string();
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const kombi::CommandLine line = kombi::read_command_line("kombi", arguments);
    switch (line.action) {
        case kombi::CommandLine::Action::run:
            if (line.demo) {
                std::string tried;
                if (!enter_demo_pack(tried)) {
                    std::fprintf(stderr, "kombi: error %d, path not found: there is no demo pack in %s\n",
                                 kombi::error::path_not_found, kombi::visible_text(tried).c_str());
                    return kombi::error::path_not_found;
                }
            }
            return kombi::terminal::run(kombi::run_launcher);
        case kombi::CommandLine::Action::answer: std::fputs(line.text.c_str(), stdout); return line.status;
        case kombi::CommandLine::Action::refuse: std::fputs(line.text.c_str(), stderr); return line.status;
    }
    return 2;
}
