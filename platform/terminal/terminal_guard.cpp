#include "platform/terminal/terminal_guard.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string_view>

#include "platform/terminal/cursor_style.h"

namespace kombi::terminal {

namespace {

// Everything the handlers touch lives here, set up before they are installed.
struct GuardState {
    int in_fd = -1;
    int out_fd = -1;
    termios saved{};
    termios raw{};
    bool saved_valid = false;
    std::array<char, 160> restore{};  // modes, colours, mouse, character set
    std::size_t restore_size = 0;
    std::array<char, 32> cursor_restore{};  // the user's cursor shape
    std::size_t cursor_restore_size = 0;
    volatile sig_atomic_t cursor_changed = 0;  // the program has set a shape of its own
    std::array<char, 32> take{};
    std::size_t take_size = 0;
    volatile sig_atomic_t taken = 0;
    volatile sig_atomic_t mouse_on = 0;
    volatile sig_atomic_t resized = 0;
    volatile sig_atomic_t resumed = 0;
    int wake[2] = {-1, -1};
};
GuardState state;

constexpr char mouse_on_sequence[] = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";

// Under 64 KiB the crash handler would not fit a deep-stack crash well; this
// stack is only for writing a few bytes and a mode change.
alignas(16) std::array<char, 64 * 1024> crash_stack;

constexpr std::array terminating_signals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr std::array crash_signals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void wake_up() {
    const char byte = 0;
    const int saved_errno = errno;
    [[maybe_unused]] const ssize_t n = write(state.wake[1], &byte, 1);
    errno = saved_errno;
}

constexpr char show_cursor[] = "\x1b[?25h";
// The end of the program: the shell goes on in a fresh line below the picture.
constexpr char fresh_line[] = "\x1b[25;1H\r\n";

void write_piece(const char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = write(state.out_fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
}

// Async-signal-safe: write() and tcsetattr() only. ending is written last:
// the fresh line of an end, or the cursor move of a hand-over.
void restore_now(const char* ending, std::size_t ending_size) {
    if (!state.taken) return;
    state.taken = 0;
    write_piece(state.restore.data(), state.restore_size);
    if (state.cursor_changed) write_piece(state.cursor_restore.data(), state.cursor_restore_size);
    write_piece(show_cursor, sizeof show_cursor - 1);
    write_piece(ending, ending_size);
    if (state.saved_valid) tcsetattr(state.in_fd, TCSADRAIN, &state.saved);
}

void restore_now() { restore_now(fresh_line, sizeof fresh_line - 1); }

void write_take_sequence() {
    if (state.take_size == 0) return;
    [[maybe_unused]] const ssize_t n = write(state.out_fd, state.take.data(), state.take_size);
}

void raw_now() {
    if (state.taken || !state.saved_valid) return;  // never taken: nothing to go back to
    if (tcsetattr(state.in_fd, TCSADRAIN, &state.raw) != 0) return;
    state.taken = 1;
    write_take_sequence();
    if (state.mouse_on) {
        [[maybe_unused]] const ssize_t n =
            write(state.out_fd, mouse_on_sequence, sizeof mouse_on_sequence - 1);
    }
}

void on_terminating_signal(int signal_number) {
    restore_now();
    raise(signal_number);  // the handler was reset: the default action follows
}

void on_crash(int signal_number) {
    restore_now();
    raise(signal_number);
}

void install(int signal_number, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(signal_number, &action, nullptr);
}

void on_resume(int) {
    const int saved_errno = errno;
    raw_now();
    state.resumed = 1;
    wake_up();
    errno = saved_errno;
}

void on_suspend(int) {
    const int saved_errno = errno;
    restore_now();
    install(SIGTSTP, SIG_DFL, 0);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(SIGTSTP);  // stops here until SIGCONT
    install(SIGTSTP, on_suspend, SA_RESTART);
    errno = saved_errno;
    on_resume(SIGCONT);
}

void on_resize(int) {
    state.resized = 1;
    wake_up();
}

}  // namespace

std::string TerminalGuard::take_sequence(bool alt_prefix_mode) {
    return alt_prefix_mode ? "\x1b[?1036s\x1b[?1036h" : "";  // save the mode, then Alt as an Esc prefix
}

namespace {

// Everything but the cursor: the Alt mode, colours, mouse, character set.
std::string modes_restore(bool alt_prefix_mode) {
    std::string bytes = alt_prefix_mode ? "\x1b[?1036r" : "";  // the user's Alt mode back
    bytes += "\x1b[0m";                                        // default colours
    bytes += "\x1b[?1006l\x1b[?1002l\x1b[?1000l";              // no mouse reporting
    bytes += "\x1b(B";                                         // text, not line drawing
    return bytes;
}

template <std::size_t N>
void copy_into(std::string_view bytes, std::array<char, N>& buffer, std::size_t& size) {
    size = std::min(bytes.size(), buffer.size());
    std::memcpy(buffer.data(), bytes.data(), size);
}

}  // namespace

std::string TerminalGuard::restore_sequence(TerminalFamily family, bool alt_prefix_mode,
                                            bool cursor_shape_changed) {
    std::string bytes = modes_restore(alt_prefix_mode);
    if (cursor_shape_changed) bytes += default_cursor_restore(family);
    bytes += show_cursor;
    bytes += fresh_line;
    return bytes;
}

TerminalGuard::TerminalGuard(int in_fd, int out_fd, TerminalFamily family, bool alt_prefix_mode)
    : in_fd_(in_fd), out_fd_(out_fd) {
    state.in_fd = in_fd;
    state.out_fd = out_fd;
    copy_into(modes_restore(alt_prefix_mode), state.restore, state.restore_size);
    copy_into(default_cursor_restore(family), state.cursor_restore, state.cursor_restore_size);
    copy_into(take_sequence(alt_prefix_mode), state.take, state.take_size);
}

bool TerminalGuard::take() {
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
    for (int signal_number : terminating_signals) install(signal_number, on_terminating_signal, SA_RESETHAND);
    for (int signal_number : crash_signals) install(signal_number, on_crash, SA_RESETHAND | SA_ONSTACK);
    install(SIGTSTP, on_suspend, SA_RESTART);
    install(SIGCONT, on_resume, SA_RESTART);
    install(SIGWINCH, on_resize, SA_RESTART);

    if (tcsetattr(in_fd_, TCSAFLUSH, &state.raw) != 0) return false;
    state.taken = 1;
    write_take_sequence();
    return true;
}

void TerminalGuard::give_back() {
    restore_now();
}

void TerminalGuard::hand_over(int row, int col) {
    // Only the cursor moves: to where the program's text cursor was.
    const std::string move = "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H";
    restore_now(move.data(), move.size());
}

void TerminalGuard::set_cursor_restore(std::string_view bytes) {
    // The handlers read the buffer: none may run while it changes.
    sigset_t all, before;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &before);
    copy_into(bytes, state.cursor_restore, state.cursor_restore_size);
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

void TerminalGuard::cursor_shape_changed() {
    state.cursor_changed = 1;
}

void TerminalGuard::retake() {
    raw_now();
}

void TerminalGuard::enable_mouse_reporting() {
    if (state.mouse_on) return;
    state.mouse_on = 1;
    if (state.taken) write_all(out_fd_, mouse_on_sequence, sizeof mouse_on_sequence - 1);
}

int TerminalGuard::suspend_character() const {
    if (!state.saved_valid || state.saved.c_cc[VSUSP] == _POSIX_VDISABLE) return -1;
    return state.saved.c_cc[VSUSP];
}

int TerminalGuard::wake_fd() const {
    return state.wake[0];
}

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

bool TerminalGuard::take_resumed() {
    const bool seen = state.resumed;
    state.resumed = 0;
    return seen;
}

bool write_all(int fd, const char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = write(fd, data + done, size - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            pollfd p{fd, POLLOUT, 0};
            poll(&p, 1, -1);
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace kombi::terminal
