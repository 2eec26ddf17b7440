// A fatal error is explained in words on standard error because the program
// says it ended by one, not because of what the console showed last.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "kombi/base/text.h"
#include "platform/terminal/terminal_machine.h"
#include "tests/unit/terminal/pty_output.h"

namespace kombi::terminal {
namespace {

using namespace kombi::literals;

// Runs body on a started machine in a child whose standard error is a pipe;
// returns what it wrote there, and its status in status.
std::string words_of(const std::function<void(TerminalMachine&)>& body, int& status) {
    int master = -1, slave = -1;
    EXPECT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    int words[2];
    EXPECT_EQ(pipe(words), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(master);
        close(words[0]);
        dup2(words[1], STDERR_FILENO);
        TerminalProfile profile;
        profile.family = TerminalFamily::other;  // asked nothing at start
        TerminalMachine machine(slave, slave, profile, "kombi");
        if (!machine.start()) _exit(90);
        body(machine);
        _exit(91);
    }
    close(words[1]);
    std::string told;
    char buffer[512];
    for (;;) {
        read_until_quiet(master, 0);
        pollfd p{words[0], POLLIN, 0};
        if (poll(&p, 1, 10) > 0) {
            const ssize_t n = read(words[0], buffer, sizeof buffer);
            if (n <= 0) break;
            told.append(buffer, static_cast<std::size_t>(n));
        }
    }
    waitpid(child, &status, 0);
    close(words[0]);
    close(master);
    close(slave);
    return told;
}

TEST(FatalErrorWords, OnlyAnEndByAFatalErrorIsExplained) {
    int status = 0;
    // The report on the console and the end by the error: explained.
    std::string told = words_of(
        [](TerminalMachine& machine) {
            machine.console_write_line("Error 76 at pgm-ctr: LAUNCH"_cp437);
            machine.end_after_fatal_error(76);
        },
        status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 76) << status;
    EXPECT_NE(told.find("kombi: error 76, path not found"), std::string::npos) << told;

    // A program that prints such a line itself and ends with that status by
    // its own choice has no error to explain.
    told = words_of(
        [](TerminalMachine& machine) {
            machine.console_write_line("Error 76"_cp437);
            machine.end_program(76);
        },
        status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 76) << status;
    EXPECT_EQ(told.find("error"), std::string::npos) << told;

    // An end by a fatal error whose report the console did not show last
    // (the program wrote after it) is still explained.
    told = words_of(
        [](TerminalMachine& machine) {
            machine.console_write_line("Error 53 at pgm-ctr: LAUNCH"_cp437);
            machine.console_write_line("more"_cp437);
            machine.end_after_fatal_error(53);
        },
        status);
    EXPECT_NE(told.find("kombi: error 53, file not found"), std::string::npos) << told;
}

}  // namespace
}  // namespace kombi::terminal
