// The terminal is given back on every way out. Each case runs a child process
// on a pseudo-terminal: it takes the terminal, then ends in its own way, and
// the terminal's modes and the bytes it was sent are looked at afterwards.
#include "platform/terminal/terminal_guard.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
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
            if (!guard.enter_raw_mode()) _exit(90);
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

// Every signal whose default action ends a process, and every crash.
TEST_F(GuardChild, SignalsAndCrashesGiveTheTerminalBackThenTakeTheDefaultAction) {
    struct Case {
        std::string name;
        int signal_number;
        std::function<void()> end;
    };
    std::vector<Case> cases = {
        {"SIGINT by kill", SIGINT, [] { kill(getpid(), SIGINT); }},
        {"SIGSEGV", SIGSEGV, crash_on_read_only_page},
        {"SIGSEGV, stack overflow", SIGSEGV, crash_by_stack_overflow},
        {"SIGABRT", SIGABRT, [] { std::abort(); }},
    };
    for (int signal_number :
         {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ,
          SIGSYS, SIGTRAP, SIGIO, SIGPWR, SIGSTKFLT, SIGFPE, SIGBUS, SIGILL})
        cases.push_back({sigabbrev_np(signal_number), signal_number, [=] { raise(signal_number); }});
    for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number)
        cases.push_back({"SIGRTMIN+" + std::to_string(signal_number - SIGRTMIN), signal_number,
                         [=] { raise(signal_number); }});

    const std::string restore = TerminalGuard::restore_sequence(TerminalFamily::xterm);
    for (const Case& c : cases) {
        const int status = run_child([&](TerminalGuard&) { c.end(); });
        ASSERT_TRUE(WIFSIGNALED(status)) << c.name << ": status " << status;
        EXPECT_EQ(WTERMSIG(status), c.signal_number) << c.name;
        EXPECT_TRUE(same_modes(modes(), original)) << c.name;
        EXPECT_NE(output().find(restore), std::string::npos) << c.name;
    }
}

// The last give-back: for the end, or for a program that takes over.
void give_back_for(TerminalGuard& guard, bool program_start) {
    if (program_start) {
        guard.hand_over(1, 1);
    } else {
        guard.give_back();
    }
}

// A child that has filled the terminal's output, which nobody reads, and is
// blocked writing more: the frame of a program whose terminal stopped reading.
// Returns once the child sleeps in that write.
void wait_until_blocked(pid_t child, int master) {
    const std::string stat_path = "/proc/" + std::to_string(child) + "/stat";
    for (int i = 0; i < 2000; ++i) {
        std::ifstream stat(stat_path);
        std::string pid, name, state;
        stat >> pid >> name >> state;
        int queued = 0;
        ioctl(master, FIONREAD, &queued);
        if (state == "S" && queued > 0) return;
        usleep(5000);
    }
}

// One byte at a time, so that no room at all is left when the write blocks.
void fill_the_terminal(int fd) {
    for (;;) [[maybe_unused]] const ssize_t n = write(fd, "x", 1);
}

// The child's end, waited for at most ten seconds; -1 while it still runs.
int status_within(pid_t child, int seconds) {
    for (int i = 0; i < seconds * 100; ++i) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) return status;
        usleep(10000);
    }
    return -1;
}

// SIGTERM while a frame is being written to a terminal that does not read:
// the bytes that give the terminal back cannot go out, the modes still come
// back and the program ends by the signal. A second signal, sent as a user
// would after a moment, finds the terminal given back.
TEST_F(GuardChild, ATerminalThatStopsReadingDoesNotHoldTheWayOut) {
    run_child([&](TerminalGuard&) { fill_the_terminal(slave); }, WNOHANG);
    wait_until_blocked(child, master);
    kill(child, SIGTERM);
    int status = status_within(child, 10);
    if (status == -1) {
        kill(child, SIGINT);
        status = status_within(child, 10);
    }
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGTERM) << "SIGTERM did not end it";
    EXPECT_TRUE(same_modes(modes(), original)) << "the terminal was left raw";
}

// Two signals close together: the second arrives while the first is giving
// the terminal back (held up here by a terminal that does not read, so that
// the second one surely comes in the middle). The restore runs to its end,
// and the process ends by one of them.
TEST_F(GuardChild, TwoSignalsTogetherRestoreOnceAndCompletely) {
    for (int second : {SIGINT, SIGQUIT, SIGHUP, SIGUSR1}) {
        run_child([&](TerminalGuard&) { fill_the_terminal(slave); }, WNOHANG);
        wait_until_blocked(child, master);
        kill(child, SIGTERM);
        kill(child, second);
        const int status = status_within(child, 10);
        if (status == -1) kill(child, SIGKILL);
        ASSERT_NE(status, -1) << "still running after SIGTERM and " << sigabbrev_np(second);
        ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
        EXPECT_TRUE(WTERMSIG(status) == SIGTERM || WTERMSIG(status) == second) << WTERMSIG(status);
        EXPECT_TRUE(same_modes(modes(), original)) << "left raw by SIGTERM and " << sigabbrev_np(second);
        tcflush(master, TCIOFLUSH);
        output();
    }
}

// A terminal that stopped taking output while the program was suspended (a
// frozen link, Ctrl+S): taking it again on the resume cannot write its modes
// and the mouse's, and must not hold the handled signals for that. A signal
// after the resume still ends the program and gives the modes back.
TEST_F(GuardChild, AResumeOnATerminalThatStopsReadingDoesNotHoldTheWayOut) {
    for (int signal_number : {SIGTERM, SIGHUP, SIGINT}) {
        run_child(
            [&](TerminalGuard& guard) {
                guard.enable_mouse_reporting();
                fill_the_terminal(slave);
            },
            WNOHANG);
        wait_until_blocked(child, master);
        kill(child, SIGTSTP);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
        ASSERT_TRUE(WIFSTOPPED(status)) << "status " << status;
        EXPECT_TRUE(same_modes(modes(), original)) << "stopped with the terminal raw";
        kill(child, SIGCONT);
        usleep(50000);
        kill(child, signal_number);
        status = status_within(child, 10);
        if (status == -1) kill(child, SIGKILL);
        ASSERT_NE(status, -1) << sigabbrev_np(signal_number) << " after the resume did not end it";
        ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
        EXPECT_EQ(WTERMSIG(status), signal_number);
        EXPECT_TRUE(same_modes(modes(), original)) << "left raw after " << sigabbrev_np(signal_number);
        tcflush(master, TCIOFLUSH);
        output();
    }
}

// After the last give-back, for the end or for a program start, a SIGCONT
// (the shell's, or a user's) must not take the terminal again.
TEST_F(GuardChild, ASigcontAfterTheLastGiveBackTakesNothing) {
    for (const bool program_start : {false, true}) {
        const int status = run_child([&](TerminalGuard& guard) {
            give_back_for(guard, program_start);
            [[maybe_unused]] const ssize_t mark = write(slave, "|", 1);
            raise(SIGCONT);
            _exit(0);
        });
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_TRUE(same_modes(modes(), original)) << "taken again by SIGCONT after the give-back";
        const std::string sent = output();
        ASSERT_NE(sent.find('|'), std::string::npos);
        EXPECT_EQ(sent.substr(sent.find('|') + 1), "") << "sent after the give-back";
    }
}

// What the program did not read goes to the shell after it: it is discarded
// when the program ends (a paste's rest must not run as commands), and kept
// for a program that takes over, which reads the keys typed ahead.
TEST_F(GuardChild, UnreadInputIsDiscardedAtTheEndAndKeptForAProgramStart) {
    struct Case {
        bool program_start;
        bool kept;
    };
    // The user's modes are non-canonical here, so that every byte left waiting
    // counts, a line finished or not.
    termios noncanonical = original;
    cfmakeraw(&noncanonical);
    ASSERT_EQ(tcsetattr(slave, TCSANOW, &noncanonical), 0);
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        int taken[2], go[2];
        ASSERT_EQ(pipe(taken), 0);
        ASSERT_EQ(pipe(go), 0);
        run_child(
            [&](TerminalGuard& guard) {
                close(go[1]);  // the test's end is an end of file here
                [[maybe_unused]] const ssize_t told = write(taken[1], "t", 1);
                char byte = 0;
                [[maybe_unused]] const ssize_t n = read(go[0], &byte, 1);
                give_back_for(guard, c.program_start);
                _exit(0);
            },
            WNOHANG);
        char byte = 0;
        ASSERT_EQ(read(taken[0], &byte, 1), 1);  // typed after the terminal was taken
        ASSERT_EQ(write(master, "echo pasted\r", 12), 12);
        pollfd typed{slave, POLLIN, 0};
        ASSERT_EQ(poll(&typed, 1, 10000), 1) << "the input never reached the terminal";
        ASSERT_EQ(write(go[1], "g", 1), 1);
        const int end_status = status_within(child, 10);
        ASSERT_TRUE(WIFEXITED(end_status));
        int waiting = 0;
        ASSERT_EQ(ioctl(slave, FIONREAD, &waiting), 0);
        EXPECT_EQ(waiting > 0, c.kept) << waiting << " bytes waiting after the give-back";
        tcflush(slave, TCIFLUSH);
        for (int fd : {taken[0], taken[1], go[0], go[1]}) close(fd);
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

// Where the words after an error go: below the picture when the report stays
// in view, else over the picture's rows below the report, so that the
// report, the words and the shell's prompt after them are all on the screen.
TEST(ErrorWords, TheReportAndTheWordsStayInView) {
    struct Case {
        int keep, word_lines, terminal_rows, row;
        int picture_bottom = 25;  // the terminal's row of the picture's last row
    };
    // clang-format off
    const Case cases[] = {
        {24, 2, 25, 0},   // the report near the bottom moves up by three rows, still in view
        {4, 2, 25, 0},    // row 4 scrolls to row 1
        {3, 2, 25, 23},   // it would scroll off: the last three rows give way
        {2, 2, 25, 23},   // "Error 76 at pgm-ctr: LAUNCH" on the second row
        {2, 2, 28, 0},    // a taller terminal has room below the picture
        {2, 3, 27, 24},   // two rows short: the picture's last two rows give way
        {12, 20, 25, 13},  // more words than rows below the report: they start just below it
        {2, 30, 25, 3},
        {9, 2, 40, 0, 32},   // centred on rows 8-32 of 40: room below it
        {2, 4, 30, 26, 27},  // centred on rows 3-27 of 30: two rows short below it
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(words_row(c.keep, c.word_lines, c.terminal_rows, c.picture_bottom), c.row)
            << "report on row " << c.keep << ", " << c.word_lines << " rows of words, " << c.terminal_rows
            << " rows";
        if (c.row > 0) {
            EXPECT_GT(c.row, c.keep);
        }
    }

    struct Text {
        std::string text;
        int columns, rows;
    };
    const Text texts[] = {
        {"", 80, 0},
        {"kombi: error 76\n", 80, 1},
        {std::string(80, 'x') + "\n", 80, 1},  // a full row wraps only with the next character
        {std::string(81, 'x') + "\n", 80, 2},
        {"no newline", 80, 1},
        {"d\xc3\xbckat " + std::string(74, 'x') + "\n", 80, 1},  // 80 characters, 81 bytes
        {"a\nb\n", 1, 2},
    };
    for (const Text& t : texts) EXPECT_EQ(rows_of(t.text, t.columns), t.rows) << t.text;
}

// Job control as shells do it, on a pseudo-terminal that is the controlling
// terminal of a session of its own: the "shell" leads the session, and its
// job is a wrapper (a shell script, make) whose child, in the same process
// group, is the program. The shell waits for the wrapper alone, takes the
// terminal back once the wrapper has stopped, and continues the job in the
// front (fg) or in the background (bg).
class JobOnPty : public GuardChild {
protected:
    void SetUp() override {
        GuardChild::SetUp();
        ASSERT_EQ(pipe(events), 0);
        ASSERT_EQ(pipe(to_shell), 0);
        ASSERT_EQ(pipe(to_program), 0);
        shell = fork();
        if (shell == 0) run_shell();
        // The wrapper tells the program's id, the program that it has the
        // terminal: in either order, as each runs when it is scheduled.
        bool taken = false;
        while (program <= 0 || !taken) {
            const char event = next_event(5000);
            ASSERT_TRUE(event == 'P' || event == 'R') << "the job did not start: " << static_cast<int>(event);
            if (event == 'R') taken = true;
            if (event == 'P') {
                ASSERT_EQ(read(events[0], &program, sizeof program), static_cast<ssize_t>(sizeof program));
            }
        }
    }
    void TearDown() override {
        for (pid_t pid : {program, wrapper_of_program(), shell})
            if (pid > 0) kill(pid, SIGKILL);
        waitpid(shell, nullptr, 0);
        for (int fd : {events[0], events[1], to_shell[0], to_shell[1], to_program[0], to_program[1]})
            close(fd);
        GuardChild::TearDown();
    }

    // The next thing the shell or the program tells, or 0 after timeout_ms.
    char next_event(int timeout_ms) {
        pollfd p{events[0], POLLIN, 0};
        char event = 0;
        if (poll(&p, 1, timeout_ms) == 1 && read(events[0], &event, 1) == 1) return event;
        return 0;
    }
    void tell(int fd, char command) { ASSERT_EQ(write(fd, &command, 1), 1); }

    // The program's state as the kernel shows it: R, S, T...
    char state_of(pid_t pid) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string id, name, state;
        stat >> id >> name >> state;
        return state.empty() ? '?' : state[0];
    }
    pid_t wrapper_of_program() {
        std::ifstream stat("/proc/" + std::to_string(program) + "/stat");
        std::string id, name, state;
        pid_t parent = -1;
        stat >> id >> name >> state >> parent;
        return parent;
    }

    // Waits up to two seconds for the program to run with the terminal
    // raw again: true when it does.
    bool running_raw() {
        for (int i = 0; i < 200; ++i) {
            const termios now = modes();
            if (!(now.c_lflag & (ECHO | ICANON)) && state_of(program) != 'T') return true;
            usleep(10000);
        }
        return false;
    }

    int events[2] = {-1, -1}, to_shell[2] = {-1, -1}, to_program[2] = {-1, -1};
    pid_t shell = -1, program = -1;

private:
    [[noreturn]] void run_shell() {
        setsid();
        ioctl(slave, TIOCSCTTY, 0);
        signal(SIGTTOU, SIG_IGN);  // a shell takes the terminal back from the background
        const pid_t wrapper = fork();
        if (wrapper == 0) run_wrapper();
        setpgid(wrapper, wrapper);
        tcsetpgrp(slave, wrapper);
        for (;;) {
            int status = 0;
            if (waitpid(wrapper, &status, WUNTRACED) != wrapper || !WIFSTOPPED(status)) _exit(0);
            tcsetpgrp(slave, getpgrp());
            [[maybe_unused]] const ssize_t told = write(events[1], "T", 1);
            char command = 0;
            if (read(to_shell[0], &command, 1) != 1) _exit(0);
            if (command == 'f') tcsetpgrp(slave, wrapper);
            killpg(wrapper, SIGCONT);
        }
    }
    [[noreturn]] void run_wrapper() {
        setpgid(0, 0);
        signal(SIGTTOU, SIG_DFL);
        const pid_t started = fork();
        if (started == 0) run_program();
        // "P" and the id in one write, which a pipe keeps whole.
        char told[1 + sizeof started] = {'P'};
        std::memcpy(told + 1, &started, sizeof started);
        [[maybe_unused]] const ssize_t n = write(events[1], told, sizeof told);
        waitpid(started, nullptr, 0);  // as sh -c waits: not told of a stop
        _exit(0);
    }
    [[noreturn]] void run_program() {
        TerminalGuard guard(slave, slave, TerminalFamily::xterm);
        if (!guard.enter_raw_mode()) _exit(90);
        [[maybe_unused]] const ssize_t told = write(events[1], "R", 1);
        char command = 0;
        while (read(to_program[0], &command, 1) == 1)
            if (command == 's') guard.suspend();
        _exit(0);
    }
};

// However the stop comes (the suspend key, which the program reads as a key,
// or a kill of the program alone or of its whole job), the whole job stops
// with the terminal given back, and fg brings the program back running, with
// the terminal raw again.
TEST_F(JobOnPty, SuspendStopsTheWholeJobAndFgBringsTheProgramBack) {
    const std::vector<std::pair<std::string, std::function<void()>>> stops = {
        {"the suspend key", [&] { tell(to_program[1], 's'); }},
        {"kill -TSTP of the program", [&] { kill(program, SIGTSTP); }},
        {"kill -TSTP of the job", [&] { killpg(getpgid(program), SIGTSTP); }},
    };
    for (const auto& [how, stop] : stops) {
        stop();
        ASSERT_EQ(next_event(2000), 'T') << how << ": the shell never saw the job stop";
        usleep(100000);
        EXPECT_EQ(state_of(program), 'T') << how << ": the program runs on with the shell in front";
        EXPECT_TRUE(same_modes(modes(), original)) << how << ": stopped with the terminal raw";
        tell(to_shell[1], 'f');
        EXPECT_TRUE(running_raw()) << how << ": after fg the program is " << state_of(program)
                                   << ", the terminal "
                                   << (same_modes(modes(), original) ? "the shell's" : "raw");
        EXPECT_EQ(next_event(300), 0) << how << ": the job stopped again after fg";
    }
}

// Continued in the background, the program does not take the terminal from
// the shell: it stops again, and comes back with fg.
TEST_F(JobOnPty, ContinuedInTheBackgroundTheProgramWaitsForTheFront) {
    tell(to_program[1], 's');
    ASSERT_EQ(next_event(2000), 'T');
    tell(to_shell[1], 'b');
    ASSERT_EQ(next_event(2000), 'T') << "the job runs on in the background";
    EXPECT_TRUE(same_modes(modes(), original)) << "taken from the shell in the background";
    tell(to_shell[1], 'f');
    EXPECT_TRUE(running_raw()) << "after fg the program is " << state_of(program);
}

}  // namespace
}  // namespace kombi::terminal
