// A fatal error is explained in words on standard error because the program
// says it ended by one, not because of what the console showed last.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "kombi/base/text.h"
#include "kombi/base/utf8.h"
#include "kombi/screen/fatal_error.h"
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
        profile.questions = StartQuestions::nothing;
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

// True when the words hold nothing a terminal would obey: well-formed
// UTF-8 without a control character or a C1 character, lines apart.
bool harmless(const std::string& words) {
    for (std::size_t i = 0; i < words.size();) {
        const char32_t cp = utf8::next(words, i);
        if (cp == utf8::replacement || (cp < 0x20 && cp != '\n') || (cp >= 0x7F && cp <= 0x9F)) return false;
    }
    return true;
}

// A folder whose name holds what drives a terminal (an escape sequence, a
// string ended by BEL, C1 controls, a new line, bytes that are no UTF-8),
// with a pack in it that fails in every way: the words after each error name
// the folder with all of that made visible.
TEST(FatalErrorWords, AFolderNameNeverDrivesTheTerminal) {
    struct Name {
        std::string host, shown;
    };
    const std::vector<Name> names = {
        {"csi\x1b[2J\x1b[?25l\x1b[?1000h", "csi\\x1b[2J\\x1b[?25l\\x1b[?1000h"},
        {"osc\x1b]0;pwned\x07", "osc\\x1b]0;pwned\\x07"},
        {"c1\xC2\x9B"
         "31m",
         "c1\\u009b31m"},
        {"raw\x9B"
         "31m\x9D",
         "raw\\x9b31m\\x9d"},
        {"new\nline", "new\\x0aline"},
        {"bad\xFF\xE6\xBC", "bad\\xff\\xe6\\xbc"},
    };
    char root_template[] = "/tmp/kombi-words-XXXXXX";
    ASSERT_NE(mkdtemp(root_template), nullptr);
    const std::filesystem::path root = root_template;
    for (const Name& name : names) {
        const std::filesystem::path pack = root / name.host;
        std::filesystem::create_directories(pack / "venda");         // without its program
        std::filesystem::create_directories(pack / "d\xC3\xBCkat");  // a program that is no program
        std::ofstream(pack / "d\xC3\xBCkat" / "duekat") << "no program\n";
        struct Failure {
            const char* what;
            int status;
            std::string words;
            std::function<DosResult(TerminalMachine&)> run;
        };
        const std::string folder = root.string() + "/" + name.shown;
        const std::vector<Failure> failures = {
            {"no directory", 76, "there is no directory \"spiel\" in " + folder,
             [](TerminalMachine& m) { return m.change_directory("spiel"_cp437); }},
            {"no program", 53, "there is no program \"venda\" in " + folder + "/venda",
             [](TerminalMachine& m) {
                 m.change_directory("venda"_cp437);
                 return m.start_program("venda"_cp437);
             }},
            {"no program that starts", 75,
             "the program \"duekat\" in " + folder + "/d\xC3\xBCkat cannot be started",
             [](TerminalMachine& m) {
                 m.change_directory("dükat"_cp437);
                 return m.start_program("duekat"_cp437);
             }},
            {"the way back", 53, "there is no program \"kombi\" in " + folder,
             [](TerminalMachine& m) {
                 m.change_directory("venda"_cp437);
                 m.change_directory(".."_cp437);
                 return m.start_program("kombi"_cp437);
             }},
        };
        for (const Failure& failure : failures) {
            int status = 0;
            const std::string told = words_of(
                [&](TerminalMachine& machine) {
                    if (chdir(pack.c_str()) != 0) _exit(92);
                    machine.end_after_fatal_error(error_number_of(failure.run(machine)));
                },
                status);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == failure.status)
                << name.shown << ", " << failure.what << ": " << status;
            EXPECT_TRUE(harmless(told)) << name.shown << ", " << failure.what << ": " << told;
            EXPECT_NE(told.find(failure.words), std::string::npos)
                << name.shown << ", " << failure.what << ": " << told;
        }
    }
    std::filesystem::remove_all(root);
}

// A directory that is there but may not be entered is not said to be
// missing: DOS's access error, with the system's words.
TEST(FatalErrorWords, ADirectoryWithoutPermissionIsToldAsSuch) {
    char root_template[] = "/tmp/kombi-words-XXXXXX";
    ASSERT_NE(mkdtemp(root_template), nullptr);
    const std::string root = root_template;
    ASSERT_EQ(chmod(root.c_str(), 0755), 0);
    ASSERT_EQ(mkdir((root + "/venda").c_str(), 0), 0);
    int status = 0;
    const std::string told = words_of(
        [&](TerminalMachine& machine) {
            // The superuser may enter any directory: the test goes on as nobody.
            if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(93);
            if (chdir(root.c_str()) != 0) _exit(92);
            machine.end_after_fatal_error(error_number_of(machine.change_directory("venda"_cp437)));
        },
        status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 75) << status;
    EXPECT_NE(told.find("kombi: error 75, the directory cannot be entered: the directory \"venda\" in " +
                        root + " cannot be entered: " + std::strerror(EACCES)),
              std::string::npos)
        << told;
    EXPECT_EQ(told.find("there is no directory"), std::string::npos) << told;
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace kombi::terminal
