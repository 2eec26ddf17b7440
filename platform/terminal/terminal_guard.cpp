#include "platform/terminal/terminal_guard.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace kombi::terminal {

namespace {

// Everything the handlers touch lives here, set up before they are installed.
struct GuardState {
    int in_fd = -1;
    int out_fd = -1;
    termios saved{};
    termios raw{};
    bool saved_valid = false;
    std::array<char, 160> restore{};
    std::size_t restore_size = 0;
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

// Async-signal-safe: write() and tcsetattr() only.
void restore_now() {
    if (!state.taken) return;
    state.taken = 0;
    std::size_t done = 0;
    while (done < state.restore_size) {
        const ssize_t n = write(state.out_fd, state.restore.data() + done, state.restore_size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (state.saved_valid) tcsetattr(state.in_fd, TCSADRAIN, &state.saved);
}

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

std::string TerminalGuard::restore_sequence(TerminalFamily family, bool alt_prefix_mode) {
    std::string bytes = alt_prefix_mode ? "\x1b[?1036r" : "";  // the user's Alt mode back
    bytes += "\x1b[0m";                                        // default colours
    bytes += "\x1b[?1006l\x1b[?1002l\x1b[?1000l";              // no mouse reporting
    // The normal cursor shape: the Linux console has its own sequence and
    // would show the other one's final letter.
    bytes += family == TerminalFamily::linux_console ? "\x1b[?0c" : "\x1b[0 q";
    bytes += "\x1b[?25h";       // cursor visible
    bytes += "\x1b[25;1H\r\n";  // a fresh line below the picture
    return bytes;
}

TerminalGuard::TerminalGuard(int in_fd, int out_fd, TerminalFamily family, bool alt_prefix_mode)
    : in_fd_(in_fd), out_fd_(out_fd) {
    state.in_fd = in_fd;
    state.out_fd = out_fd;
    const std::string restore = restore_sequence(family, alt_prefix_mode);
    state.restore_size = std::min(restore.size(), state.restore.size());
    std::memcpy(state.restore.data(), restore.data(), state.restore_size);
    const std::string take = take_sequence(alt_prefix_mode);
    state.take_size = std::min(take.size(), state.take.size());
    std::memcpy(state.take.data(), take.data(), state.take_size);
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

void TerminalGuard::retake() {
    raw_now();
}

void TerminalGuard::enable_mouse_reporting() {
    if (state.mouse_on) return;
    state.mouse_on = 1;
    if (state.taken) write_all(out_fd_, mouse_on_sequence, sizeof mouse_on_sequence - 1);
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
