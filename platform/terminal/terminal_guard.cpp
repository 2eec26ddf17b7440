#include "platform/terminal/terminal_guard.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>

#include "platform/terminal/descriptor_output.h"
#include "platform/terminal/host_time.h"
#include "platform/terminal/input_drain.h"
#include "platform/terminal/signals_blocked.h"
#include "platform/vt/cursor_style.h"
#include "platform/vt/terminal_modes.h"

namespace kombi::terminal {

namespace {

// Everything the handlers touch lives here, set up before they are installed.
struct GuardState {
    int in_fd = -1;
    int out_fd = -1;
    termios saved{};
    termios raw{};
    bool saved_valid = false;
    std::array<char, 176> restore{};  // modes, colours, mouse, character set
    std::size_t restore_size = 0;
    std::array<char, 176> restore_leaving{};  // the same, and the alternate screen left
    std::size_t restore_leaving_size = 0;
    std::array<char, 24> end_line{};  // the cursor to a fresh line below the picture
    std::size_t end_line_size = 0;
    std::array<char, 32> cursor_restore{};  // the user's cursor shape
    std::size_t cursor_restore_size = 0;
    volatile sig_atomic_t cursor_changed = 0;  // the program has set a shape of its own
    std::array<char, 48> entry{};
    std::size_t entry_size = 0;
    std::array<char, 48> entry_alternate{};  // the same, and the alternate screen entered
    std::size_t entry_alternate_size = 0;
    bool alternate_screen = false;  // the terminal has one
    // The terminal shows the alternate screen: entered by this program, or
    // by the one that handed the terminal over to it.
    volatile sig_atomic_t on_alternate = 0;
    volatile sig_atomic_t in_raw_mode = 0;
    // Given back for the last time (the program ends or another one takes
    // over): nothing takes the terminal again, a resume included.
    volatile sig_atomic_t final = 0;
    volatile sig_atomic_t mouse_on = 0;
    volatile sig_atomic_t resized = 0;
    volatile sig_atomic_t resumed = 0;
    int wake[2] = {-1, -1};
    std::array<char, 32> mouse_on_bytes{};  // the mouse reports on
    std::size_t mouse_on_size = 0;
    AnswersOwed* answers = nullptr;  // taken before the terminal is given back
    // What a suspension or a hand-over read from the terminal and kept, in
    // order: the program's input when it resumes, or the started program's.
    std::array<uint8_t, std::size_t{1} << 20> held{};
    volatile std::size_t held_from = 0;  // what the program took of it
    volatile std::size_t held_size = 0;
};
GuardState state;
// How the answers record holds the handlers above off while it changes.
HeldSignals answers_hold;

// Under 64 KiB the crash handler would not fit a deep-stack crash well; this
// stack is only for writing a few bytes and a mode change.
alignas(16) std::array<char, std::size_t{64} * 1024> crash_stack;

// A terminal that stops reading (a stopped reader, a frozen link) must not
// hold the way out: the bytes that give it back get this long, then the modes
// are restored without them.
constexpr int64_t restore_write_bound_ns = 250'000'000;

// Every signal whose default action ends the process, other than a crash:
// each gives the terminal back and then ends the process by itself. The
// real-time signals join them when the handlers are installed.
// clang-format off
constexpr std::array terminating_signals = {
    SIGTERM, SIGHUP,  SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
    SIGXCPU, SIGXFSZ, SIGSYS, SIGTRAP, SIGIO,   SIGPWR,  SIGSTKFLT,
};
// clang-format on
constexpr std::array crash_signals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// The signals blocked while the terminal changes hands, so that a second one
// cannot end the process halfway: every handled signal but the crashes, which
// cannot wait.
sigset_t handled_signals() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal_number : terminating_signals) sigaddset(&set, signal_number);
    for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number)
        sigaddset(&set, signal_number);
    sigaddset(&set, SIGTSTP);
    sigaddset(&set, SIGCONT);
    sigaddset(&set, SIGWINCH);
    return set;
}

// Blocks the handled signals for its lifetime (async-signal-safe).
class SignalsHeld : public SignalsBlocked {
public:
    SignalsHeld() : SignalsBlocked(handled_signals()) {}
};

// Blocks SIGTTOU for its lifetime (async-signal-safe).
class BackgroundAllowed : public SignalsBlocked {
public:
    BackgroundAllowed() : SignalsBlocked(background_signals()) {}

private:
    static sigset_t background_signals() {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGTTOU);
        return set;
    }
};

void wake_up() {
    const char byte = 0;
    const int saved_errno = errno;
    [[maybe_unused]] const ssize_t n = write(state.wake[1], &byte, 1);
    errno = saved_errno;
}

// The end of the program: the shell goes on in a fresh line below the picture.
constexpr char fresh_line[] = "\x1b[25;1H\r\n";

// Writes the pieces of a give-back until its deadline, then gives up. One
// byte at a time once the terminal says it has room: a larger write to a
// terminal with less room would block.
class BoundedWriter {
public:
    BoundedWriter() : deadline_(monotonic_now_ns() + restore_write_bound_ns) {}

    void put(const char* data, std::size_t size) {
        std::size_t done = 0;
        while (done < size && !given_up_) {
            const int64_t left_ms = (deadline_ - monotonic_now_ns()) / 1'000'000;
            pollfd p{state.out_fd, POLLOUT, 0};
            const int ready = left_ms > 0 ? poll(&p, 1, static_cast<int>(left_ms)) : 0;
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0 || (p.revents & (POLLERR | POLLHUP | POLLNVAL))) {
                given_up_ = true;
                return;
            }
            const ssize_t n = write(state.out_fd, data + done, 1);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n <= 0) given_up_ = true;
            if (n > 0) done += static_cast<std::size_t>(n);
        }
    }

private:
    int64_t deadline_;
    bool given_up_ = false;
};

// Why the terminal is given back: the program ends (what it did not read is
// discarded, or the shell would get it), another program takes over (which
// reads the keys typed ahead), or the program is suspended (and takes the
// terminal again when it resumes).
enum class Ending : uint8_t { end, program_start, suspension };

// Gives the terminal back, once and completely: the handled signals wait
// until it is done, and it counts as done only then. last is written last:
// the fresh line of an end, or the cursor move of a hand-over. It is meant
// for the screen the picture is on: where the alternate screen is left (on
// an end or a suspension, never on a hand-over), the shell's screen comes
// back with its own cursor, and last is not written.
// Async-signal-safe: write(), poll(), tcsetattr(), tcflush() and the signal
// mask only. The modes change at once, not after the output drained: a
// terminal that does not read would hold that forever.
void restore_now(Ending ending, const char* last, std::size_t last_size) {
    const int saved_errno = errno;
    SignalsHeld held;
    // A wrapper in the program's process group (a shell script, make) may
    // have stopped first, and the shell taken the terminal back: the modes
    // must still come back, and SIGTTOU must not stop the program halfway.
    // With SIGTTOU blocked the terminal lets a background process set them.
    BackgroundAllowed background;
    if (ending != Ending::suspension) state.final = 1;
    // Everything the terminal sent is read first, the answers still on
    // their way and a paste to its end included: given back, the terminal
    // would hand it to the shell as typed. A suspension keeps it for the
    // program, a hand-over for the started program; an end drops it.
    if (state.in_raw_mode && state.answers) {
        const int64_t answers_until = monotonic_now_ns() + AnswersOwed::way_out_wait_ns;
        if (ending == Ending::end) {
            drain_input(*state.answers, state.in_fd, answers_until);
        } else {
            KeptInput kept{state.held.data(), state.held.size(), state.held_size};
            drain_input(*state.answers, state.in_fd, answers_until, &kept);
            state.held_size = kept.size;
        }
    }
    if (state.in_raw_mode) {
        BoundedWriter out;
        const bool leaving = state.on_alternate && ending != Ending::program_start;
        if (leaving) {
            out.put(state.restore_leaving.data(), state.restore_leaving_size);
            state.on_alternate = 0;
        } else {
            out.put(state.restore.data(), state.restore_size);
        }
        if (state.cursor_changed) out.put(state.cursor_restore.data(), state.cursor_restore_size);
        if (!leaving) out.put(last, last_size);
        if (state.saved_valid) tcsetattr(state.in_fd, TCSANOW, &state.saved);
        state.in_raw_mode = 0;
    }
    if (ending == Ending::end && state.saved_valid) tcflush(state.in_fd, TCIFLUSH);
    errno = saved_errno;
}

void restore_now(Ending ending) { restore_now(ending, state.end_line.data(), state.end_line_size); }

// The modes on entry, the alternate screen entered where the terminal has
// one and does not show it yet.
void put_entry(BoundedWriter& out) {
    if (state.alternate_screen && !state.on_alternate) {
        out.put(state.entry_alternate.data(), state.entry_alternate_size);
        state.on_alternate = 1;
    } else {
        out.put(state.entry.data(), state.entry_size);
    }
}

// The terminal would be taken now: it was taken before, and is neither
// taken nor given back for good.
bool terminal_wanted() { return !state.in_raw_mode && !state.final && state.saved_valid; }

// The program's process group is the terminal's foreground group, or the
// terminal is not the controlling one (where job control does not apply).
bool in_foreground() {
    const pid_t front = tcgetpgrp(state.in_fd);
    return front < 0 || front == getpgrp();
}

// Takes the terminal again, unless the program runs in the background: the
// modes at once, then the program's own modes and the mouse, bounded like a
// give-back, since this runs in a handler with the handled signals waiting.
void raw_now() {
    SignalsHeld held;
    if (!terminal_wanted() || !in_foreground()) return;
    if (tcsetattr(state.in_fd, TCSANOW, &state.raw) != 0) return;
    state.in_raw_mode = 1;
    BoundedWriter out;
    put_entry(out);
    if (state.mouse_on) out.put(state.mouse_on_bytes.data(), state.mouse_on_size);
}

// The handler was reset to the default action on entry; with the signal
// unblocked, raising it ends the process here and now.
void end_by(int signal_number) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal_number);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(signal_number);
}

void on_terminating_signal(int signal_number) {
    restore_now(Ending::end);
    end_by(signal_number);
}

void on_crash(int signal_number) {
    restore_now(Ending::end);
    end_by(signal_number);
}

void install(int signal_number, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_mask = handled_signals();
    action.sa_flags = flags;
    sigaction(signal_number, &action, nullptr);
}

// Sends the stop signal to the program's whole process group, as the
// terminal does, and returns once the program goes on: a wrapper that started
// the program (a shell script, make) stops with it, so that the shell sees
// the job stopped and takes the terminal, and its fg continues them all. On
// a terminal that is not the controlling one there is no job to stop, and
// only the program stops. The signal's default action applies for the while.
void stop_the_group(int signal_number) {
    struct sigaction before {};
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigaction(signal_number, &stop, &before);
    kill(tcgetpgrp(state.in_fd) < 0 ? getpid() : 0, signal_number);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal_number);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);  // stops here until SIGCONT
    sigprocmask(SIG_BLOCK, &set, nullptr);
    sigaction(signal_number, &before, nullptr);
}

void on_resume(int) {
    const int saved_errno = errno;
    // Continued in the background (bg, a kill -CONT): the terminal belongs
    // to the shell, and the program stops again as the terminal would stop
    // it, until it is brought to the front.
    if (terminal_wanted() && !in_foreground()) stop_the_group(SIGTTOU);
    raw_now();
    state.resumed = 1;
    wake_up();
    errno = saved_errno;
}

// The terminal first, then the stop: stopped before it gave the terminal
// back, a wrapper would let the shell take the terminal while the program
// still had to restore it.
void on_suspend(int) {
    const int saved_errno = errno;
    restore_now(Ending::suspension);
    stop_the_group(SIGTSTP);
    errno = saved_errno;
    on_resume(SIGCONT);
}

void on_resize(int) {
    state.resized = 1;
    wake_up();
}

// Names the process that gets the terminal on the alternate screen from the
// one before it (the same process, after the start of a program).
constexpr const char* alternate_screen_variable = "KOMBI_ALTERNATE_SCREEN";

// The program before this one handed the terminal over on the alternate
// screen; the variable is removed, so that no program this one starts
// takes it for its own.
bool handed_over_on_alternate_screen() {
    const char* value = std::getenv(alternate_screen_variable);
    if (value == nullptr) return false;
    const bool meant_here = std::to_string(getpid()) == value;
    unsetenv(alternate_screen_variable);
    return meant_here;
}

}  // namespace

std::string TerminalGuard::entry_sequence(bool alt_prefix_mode, bool alternate_screen) {
    return modes_entry(alt_prefix_mode, alternate_screen);
}

namespace {

template <std::size_t N>
void copy_into(std::string_view bytes, std::array<char, N>& buffer, std::size_t& size) {
    size = std::min(bytes.size(), buffer.size());
    std::memcpy(buffer.data(), bytes.data(), size);
}

}  // namespace

std::string TerminalGuard::restore_sequence(TerminalFamily family, bool alt_prefix_mode,
                                            bool cursor_shape_changed, bool alternate_screen) {
    std::string bytes = modes_restore(alt_prefix_mode, alternate_screen);
    if (cursor_shape_changed) bytes += default_cursor_restore(family);
    if (!alternate_screen) bytes += fresh_line;
    return bytes;
}

TerminalGuard::TerminalGuard(int in_fd, int out_fd, TerminalFamily family, bool alt_prefix_mode,
                             bool alternate_screen)
    : in_fd_(in_fd), out_fd_(out_fd) {
    state.in_fd = in_fd;
    state.out_fd = out_fd;
    state.alternate_screen = alternate_screen;
    copy_into(fresh_line, state.end_line, state.end_line_size);
    copy_into(modes_restore(alt_prefix_mode), state.restore, state.restore_size);
    copy_into(modes_restore(alt_prefix_mode, true), state.restore_leaving, state.restore_leaving_size);
    copy_into(modes_entry(alt_prefix_mode, true), state.entry_alternate, state.entry_alternate_size);
    copy_into(default_cursor_restore(family), state.cursor_restore, state.cursor_restore_size);
    copy_into(entry_sequence(alt_prefix_mode), state.entry, state.entry_size);
    copy_into(modes_mouse_on(), state.mouse_on_bytes, state.mouse_on_size);
}

void TerminalGuard::drain_answers_of(AnswersOwed& answers) {
    SignalsHeld held;
    answers.hold_signals_with(&answers_hold);
    state.answers = &answers;
}

bool TerminalGuard::enter_raw_mode() {
    if (tcgetattr(in_fd_, &state.saved) != 0) return false;
    state.saved_valid = true;
    termios raw = state.saved;
    raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_oflag &= ~OPOST;
    // No ISIG: Ctrl+C and Ctrl+Z are keys of the program, as on the PC.
    raw.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    state.raw = raw;

    if (state.wake[0] < 0 && pipe2(state.wake, O_CLOEXEC | O_NONBLOCK) != 0) return false;

    stack_t stack{};
    stack.ss_sp = crash_stack.data();
    stack.ss_size = crash_stack.size();
    sigaltstack(&stack, nullptr);

    // Handlers first, then raw mode: a signal in between finds nothing to restore.
    for (int signal_number : terminating_signals)
        install(signal_number, on_terminating_signal, SA_RESETHAND | SA_ONSTACK);
    for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number)
        install(signal_number, on_terminating_signal, SA_RESETHAND | SA_ONSTACK);
    for (int signal_number : crash_signals) install(signal_number, on_crash, SA_RESETHAND | SA_ONSTACK);
    install(SIGTSTP, on_suspend, SA_RESTART);
    install(SIGCONT, on_resume, SA_RESTART);
    install(SIGWINCH, on_resize, SA_RESTART);

    SignalsHeld held;
    // TCSANOW, not TCSAFLUSH: keys typed before the program started (while
    // a wrapper built or loaded it) are keys of the program.
    if (tcsetattr(in_fd_, TCSANOW, &state.raw) != 0) return false;
    state.in_raw_mode = 1;
    state.final = 0;
    state.on_alternate = handed_over_on_alternate_screen() ? 1 : 0;
    BoundedWriter out;
    put_entry(out);
    return true;
}

void TerminalGuard::give_back() { restore_now(Ending::end); }

void TerminalGuard::give_back_at(int row) {
    const std::string move = "\x1b[" + std::to_string(row) + ";1H\x1b[J";
    restore_now(Ending::end, move.data(), move.size());
}

void TerminalGuard::suspend() {
    // The handler gives the terminal back first and then stops the group.
    raise(SIGTSTP);
}

void TerminalGuard::hand_over(int row, int col) {
    // The alternate screen stays for the started program, which is told so.
    if (state.on_alternate) setenv(alternate_screen_variable, std::to_string(getpid()).c_str(), 1);
    // Only the cursor moves: to where the program's text cursor was.
    const std::string move = "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H";
    restore_now(Ending::program_start, move.data(), move.size());
}

void TerminalGuard::set_cursor_restore(std::string_view bytes) {
    // The handlers read the buffer: none may run while it changes.
    sigset_t all, before;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &before);
    copy_into(bytes, state.cursor_restore, state.cursor_restore_size);
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

void TerminalGuard::cursor_shape_changed() { state.cursor_changed = 1; }

void TerminalGuard::picture_ends_at(int row) {
    const std::string line = "\x1b[" + std::to_string(row) + ";1H\r\n";
    // The handlers read the buffer: none may run while it changes.
    sigset_t all, before;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &before);
    copy_into(line, state.end_line, state.end_line_size);
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

void TerminalGuard::reenter_raw_mode() {
    unsetenv(alternate_screen_variable);
    {
        SignalsHeld held;
        state.final = 0;
    }
    raw_now();
}

void TerminalGuard::enable_mouse_reporting() {
    if (state.mouse_on) return;
    state.mouse_on = 1;
    if (state.in_raw_mode) write_all(out_fd_, state.mouse_on_bytes.data(), state.mouse_on_size);
}

int TerminalGuard::suspend_character() const {
    if (!state.saved_valid || state.saved.c_cc[VSUSP] == _POSIX_VDISABLE) return -1;
    return state.saved.c_cc[VSUSP];
}

bool TerminalGuard::holds_input() const { return state.held_size > state.held_from; }

std::size_t TerminalGuard::take_held(uint8_t* buffer, std::size_t size) {
    SignalsHeld held;
    const std::size_t from = state.held_from;
    const std::size_t n = std::min<std::size_t>(size, state.held_size - from);
    std::memcpy(buffer, state.held.data() + from, n);
    state.held_from = from + n;
    if (state.held_from == state.held_size) {
        state.held_from = 0;
        state.held_size = 0;
    }
    return n;
}

int TerminalGuard::wake_fd() const { return state.wake[0]; }

void TerminalGuard::drain_wake() {
    char buffer[64];
    while (read(state.wake[0], buffer, sizeof buffer) > 0) {
    }
}

bool TerminalGuard::take_resized() {
    const bool seen = state.resized;
    state.resized = 0;
    return seen;
}

bool TerminalGuard::on_alternate_screen() const { return state.on_alternate != 0; }

bool TerminalGuard::take_resumed() {
    const bool seen = state.resumed;
    state.resumed = 0;
    return seen;
}

int words_row(int keep, int word_lines, int terminal_rows, int picture_bottom) {
    // Below the picture the fresh line and the words scroll it by this many
    // rows; the prompt then stands on the last row.
    const int scrolled = std::max(0, picture_bottom + 1 + word_lines - terminal_rows);
    if (keep - scrolled >= 1) return 0;
    return std::clamp(std::max(keep + 1, terminal_rows - word_lines), 1, terminal_rows);
}

int rows_of(std::string_view text, int columns) {
    int rows = 0;
    int used = 0;  // characters on the row being filled
    bool open = false;
    for (const char c : text) {
        if (c == '\n') {
            ++rows;
            used = 0;
            open = false;
            continue;
        }
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;  // inside a UTF-8 character
        if (used == columns) {
            ++rows;
            used = 0;
        }
        ++used;
        open = true;
    }
    return open ? rows + 1 : rows;
}

bool same_terminal(int fd, int other_fd) {
    struct stat a {};
    struct stat b {};
    return isatty(fd) && isatty(other_fd) && fstat(fd, &a) == 0 && fstat(other_fd, &b) == 0 &&
           a.st_rdev == b.st_rdev;
}

}  // namespace kombi::terminal
