// The terminal is given back on every way out. Each case runs a child process
// on a pseudo-terminal: it takes the terminal, then ends in its own way, and
// the terminal's modes and the bytes it was sent are looked at afterwards.
#include "platform/terminal/terminal_guard.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/unit/terminal/pty_output.h"

namespace kombi::terminal {
namespace {

bool same_modes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
           a.c_cflag == b.c_cflag;
}

class GuardChild : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        ASSERT_EQ(tcgetattr(slave, &original), 0);
    }
    void TearDown() override {
        close(master);
        close(slave);
    }

    // Runs body in a child that has taken the terminal; returns its wait status.
    int run_child(const std::function<void(TerminalGuard&)>& body, int wait_flags = 0,
                  bool alt_prefix_mode = false) {
        child = fork();
        if (child == 0) {
            setpgid(0, 0);
            const rlimit no_core{0, 0};
            setrlimit(RLIMIT_CORE, &no_core);
            TerminalGuard guard(slave, slave, TerminalFamily::xterm, alt_prefix_mode);
            if (!guard.take()) _exit(90);
            body(guard);
            _exit(91);
        }
        int status = 0;
        waitpid(child, &status, wait_flags);
        return status;
    }

    // What the child sent to the terminal so far.
    std::string output() { return read_until_quiet(master, 100); }

    termios modes() {
        termios now{};
        tcgetattr(slave, &now);
        return now;
    }

    int master = -1, slave = -1;
    termios original{};
    pid_t child = -1;
};

// A write to a page that may only be read: a real fault, which no sanitizer
// takes for its own.
void crash_on_read_only_page() {
    void* page = mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile int*>(page) = 1;
}

// A stack that runs out: only a handler on a stack of its own can still run.
volatile int deepest = 1 << 30;  // never reached: the stack ends first
int recurse(int depth) {
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    if (depth >= deepest) return frame[0];
    return recurse(depth + 1) + frame[0];
}
void crash_by_stack_overflow() {
    const rlimit small_stack{1 << 20, 1 << 20};
    setrlimit(RLIMIT_STACK, &small_stack);
    recurse(0);
}

TEST_F(GuardChild, SignalsAndCrashesGiveTheTerminalBackThenTakeTheDefaultAction) {
    struct Case {
        const char* name;
        int signal_number;
        std::function<void()> end;
    };
    const std::vector<Case> cases = {
        {"SIGTERM", SIGTERM, [] { raise(SIGTERM); }},
        {"SIGHUP", SIGHUP, [] { raise(SIGHUP); }},
        {"SIGINT", SIGINT, [] { kill(getpid(), SIGINT); }},
        {"SIGQUIT", SIGQUIT, [] { raise(SIGQUIT); }},
        {"SIGSEGV", SIGSEGV, crash_on_read_only_page},
        {"SIGSEGV, stack overflow", SIGSEGV, crash_by_stack_overflow},
        {"SIGABRT", SIGABRT, [] { std::abort(); }},
        {"SIGFPE", SIGFPE, [] { raise(SIGFPE); }},
    };
    const std::string restore = TerminalGuard::restore_sequence(TerminalFamily::xterm);
    for (const Case& c : cases) {
        const int status = run_child([&](TerminalGuard&) { c.end(); });
        ASSERT_TRUE(WIFSIGNALED(status)) << c.name << ": status " << status;
        EXPECT_EQ(WTERMSIG(status), c.signal_number) << c.name;
        EXPECT_TRUE(same_modes(modes(), original)) << c.name;
        EXPECT_NE(output().find(restore), std::string::npos) << c.name;
    }
}

TEST_F(GuardChild, RawWhileTakenAndTheUsersModesAfterwards) {
    const int status = run_child([&](TerminalGuard& guard) {
        termios raw{};
        tcgetattr(slave, &raw);
        if (raw.c_lflag & (ECHO | ICANON | ISIG)) _exit(92);
        guard.give_back();
        guard.give_back();  // twice is harmless
        _exit(0);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "92: not raw while taken";
    EXPECT_TRUE(same_modes(modes(), original));
    const std::string restore = TerminalGuard::restore_sequence(TerminalFamily::xterm);
    const std::string sent = output();
    EXPECT_NE(sent.find(restore), std::string::npos);
    EXPECT_EQ(sent.find(restore), sent.rfind(restore)) << "given back twice";
}

// On xterm itself Alt is asked to come as an Esc prefix while the terminal is
// taken; the user's own setting, saved first, comes back with the terminal.
TEST_F(GuardChild, AltPrefixModeIsSavedSetAndPutBack) {
    const int status = run_child(
        [&](TerminalGuard& guard) {
            guard.give_back();
            _exit(0);
        },
        0, true);
    ASSERT_TRUE(WIFEXITED(status));
    const std::string sent = output();
    const std::size_t set = sent.find("\x1b[?1036s\x1b[?1036h");
    const std::size_t put_back = sent.find("\x1b[?1036r");
    ASSERT_NE(set, std::string::npos);
    ASSERT_NE(put_back, std::string::npos);
    EXPECT_LT(set, put_back);
    EXPECT_NE(sent.find(TerminalGuard::restore_sequence(TerminalFamily::xterm, true)), std::string::npos);

    ASSERT_TRUE(WIFEXITED(run_child([&](TerminalGuard& guard) {
        guard.give_back();
        _exit(0);
    })));
    EXPECT_EQ(output().find("1036"), std::string::npos) << "asked of a terminal that is not xterm itself";
}

// Suspension gives the terminal back; resuming takes it again, with the
// mouse reporting the program had asked for, and says a repaint is due.
TEST_F(GuardChild, SuspendAndResume) {
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    const int status = run_child(
        [&](TerminalGuard& guard) {
            guard.enable_mouse_reporting();
            raise(SIGTSTP);
            termios now{};
            tcgetattr(slave, &now);
            const char report[2] = {guard.take_resumed() ? 'R' : '-',
                                    (now.c_lflag & (ECHO | ICANON)) ? '-' : 'W'};
            [[maybe_unused]] ssize_t n = write(pipe_fds[1], report, 2);
            guard.give_back();
            _exit(0);
        },
        WUNTRACED);
    ASSERT_TRUE(WIFSTOPPED(status)) << "the child did not stop: status " << status;
    EXPECT_TRUE(same_modes(modes(), original)) << "stopped with the terminal raw";
    const std::string before_stop = output();
    EXPECT_NE(before_stop.find("\x1b[?1000l"), std::string::npos);

    kill(child, SIGCONT);
    char report[2] = {};
    ASSERT_EQ(read(pipe_fds[0], report, 2), 2);
    EXPECT_EQ(report[0], 'R') << "resume not reported";
    EXPECT_EQ(report[1], 'W') << "not raw again after the resume";
    int end_status = 0;
    waitpid(child, &end_status, 0);
    EXPECT_TRUE(WIFEXITED(end_status));
    EXPECT_NE(output().find("\x1b[?1000h\x1b[?1002h\x1b[?1006h"), std::string::npos)
        << "mouse reporting not back";
    EXPECT_TRUE(same_modes(modes(), original));
    close(pipe_fds[0]);
    close(pipe_fds[1]);
}

}  // namespace
}  // namespace kombi::terminal
