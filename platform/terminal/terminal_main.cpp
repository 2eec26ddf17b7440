/*
 * Brings a program up on a terminal and sees it to its end. The environment is judged first, then
 * the descriptors are chosen, then the machine is started and installed, and only after that does
 * the program run. A step that fails writes its reason to standard error and returns 1 before the
 * program is called.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "kombi/base/the_machine.h"
#include "kombi/base/visible_text.h"
#include "kombi/terminal/terminal.h"
#include "platform/terminal/process_environment.h"
#include "platform/terminal/terminal_machine.h"

namespace kombi::terminal {

namespace {

struct TerminalFds {
    int in = -1;
    int out = -1;
};

TerminalFds open_terminal() {
    // Both ends must be terminals: with output piped to a file, the keyboard is not used alone,
    // and /dev/tty serves both directions through one descriptor.
    if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) return {STDIN_FILENO, STDOUT_FILENO};
    // O_NOCTTY keeps the open from changing the controlling terminal, and O_CLOEXEC keeps the
    // descriptor out of programs started by exec.
    const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {};
    return {fd, fd};
}

void say(const std::string& text) {
    [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, text.data(), text.size());
}

}  // namespace

int run(const Program& program) {
    // Outside text, as the file may be named anything.
    const std::string name = visible_text(program_invocation_short_name);
    const Environment environment = environment_of_process();
    if (terminal_cannot_address(environment.term)) {
        // Without cursor addressing no picture can be shown; the terminal is
        // left as it is.
        say(name + ": this terminal (TERM=" + visible_text(environment.term) +
            ") cannot place the cursor, so the screen cannot be shown; run " + name +
            " in a terminal such as xterm, or set TERM to the terminal's name\n");
        return 1;
    }
    const TerminalFds terminal = open_terminal();
    if (terminal.in < 0) {
        say(name +
            ": no terminal to run in: standard input and output are not terminals and /dev/tty cannot be "
            "opened\n");
        return 1;
    }
    const TerminalProfile profile = profile_from_environment(environment);
    // Lives for the whole run: the program ends through the machine.
    static TerminalMachine* machine = nullptr;
    machine = new TerminalMachine(terminal.in, terminal.out, profile, name);
    if (!machine->start()) {
        say(name + ": cannot set up the terminal: " + std::strerror(errno) + "\n");
        return 1;
    }
    // The program's function takes no argument, so the machine has to be installed before the
    // call, and only once start has succeeded.
    install_machine(*machine);
    program.function();
    machine->end_program(0);
}

}  // namespace kombi::terminal
