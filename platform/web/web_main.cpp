#include <emscripten.h>
#include <malloc.h>
#include <unistd.h>

#include <string>

#include "kombi/base/the_machine.h"
#include "kombi/web/web.h"
#include "platform/common/host_folders.h"
#include "platform/common/program_unwind.h"
#include "platform/web/page.h"
#include "platform/web/web_machine.h"

namespace kombi::web {

namespace {

// Lives as long as the page: the program ends through it, and a start again
// finds it as it was left.
WebMachine& page_machine() {
    static WebMachine* machine = new WebMachine();
    return *machine;
}

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

}  // namespace

int run(const Program& program) {
    WebMachine& machine = page_machine();
    for (const ProgramFile& file : program.files) machine.add_program(std::string(file.path), file.function);
    install_machine(machine);
    // A program of the table starts in its own folder, as it would be started
    // from there; any other where the page's file system starts.
    const std::string path = machine.path_of(program.function);
    std::string home = path.empty() ? terminal::current_folder() : folder_of(path);
    // A program outside the table goes by the page's own title.
    const std::string first_name = path.empty() ? "" : path.substr(path.rfind('/') + 1);
    ProgramRuns runs(program.fresh_state, [](const std::string& name, bool) { page::program_started(name); });
    for (;;) {
        machine.begin_run();
        if (chdir(home.c_str()) != 0) home = "/";
        const int status = runs.run(program.function, first_name);
        machine.finish_run();
        const std::string& name = runs.name();
        page::show_end(status, machine.fatal_error_explanation(name.empty() ? "the program" : name, status));
        page::wait_for_restart();
    }
}

}  // namespace kombi::web

// What the heap holds now, in bytes: a program started again and again in
// the page, as the games and the launcher start each other, must not make it
// grow. For the page's script and anyone looking.
extern "C" EMSCRIPTEN_KEEPALIVE int kombi_web_heap_in_use() { return static_cast<int>(mallinfo().uordblks); }
