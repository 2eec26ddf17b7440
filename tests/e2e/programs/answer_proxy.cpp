// Stands between the terminal it runs in and a program it starts on a
// pseudo-terminal of its own, of the same size, and changes what the two
// say to each other, so that a real terminal (tmux) can play a terminal that
// repeats differently or answers differently:
//
//   pass        nothing changed
//   no-repeat   repeats (CSI n b) taken out of the program's output: the
//               terminal then neither repeats nor reports that it did
//   silent      as no-repeat, and the terminal's position reports (CSI r ; c R)
//               dropped: a terminal that does not answer the question
//   split       the terminal's answers passed on a byte at a time, 20 ms
//               apart: answers that arrive in pieces
//   late        as no-repeat, and the position reports held back for 1.5 s:
//               answers that come after the start has stopped waiting
//
// The number of repeats the program sent after its first clear of the
// screen (its frames, not the repeat probe) goes to the log file named.
//
// Usage: answer_proxy MODE LOG PROGRAM [ARGUMENT...]
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

int64_t now_ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
}

void write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// Control sequences found in a stream read in pieces: bytes are held back
// from the end of a piece while they may still become a sequence.
class Sequences {
public:
    // Takes bytes; returns what may go on now, with each complete control
    // sequence that keep() refuses left out.
    template <typename Keep>
    std::string take(std::string_view bytes, Keep keep) {
        held_.append(bytes);
        std::string out;
        std::size_t i = 0;
        while (i < held_.size()) {
            if (held_[i] != '\x1b') {
                out += held_[i++];
                continue;
            }
            if (i + 1 >= held_.size()) break;  // the rest may follow
            if (held_[i + 1] != '[') {
                out += held_[i++];
                continue;
            }
            std::size_t end = i + 2;
            while (end < held_.size() && (held_[end] < 0x40 || held_[end] > 0x7E)) ++end;
            if (end >= held_.size()) break;
            const std::string_view sequence(held_.data() + i, end + 1 - i);
            if (keep(sequence)) out.append(sequence);
            i = end + 1;
        }
        held_.erase(0, i);
        return out;
    }

    // What is held back, given up on: nothing more came for it.
    std::string flush() { return std::exchange(held_, {}); }
    bool holding() const { return !held_.empty(); }

private:
    std::string held_;
};

bool is_repeat(std::string_view s) { return s.size() >= 3 && s.back() == 'b' && s[2] != '?'; }
bool has_count(std::string_view s) { return s.size() > 3; }
bool is_position_report(std::string_view s) {
    return s.back() == 'R' && s.find(';') != std::string_view::npos;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: answer_proxy pass|no-repeat|silent|split|late LOG PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    const std::string mode = argv[1];
    const bool strip_repeats = mode == "no-repeat" || mode == "silent" || mode == "late";

    winsize size{};
    if (ioctl(STDIN_FILENO, TIOCGWINSZ, &size) != 0) size = {25, 80, 0, 0};
    termios saved{};
    const bool terminal = tcgetattr(STDIN_FILENO, &saved) == 0;
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid < 0) return 1;
    if (pid == 0) {
        execvp(argv[3], argv + 3);
        _exit(127);
    }
    if (terminal) {
        termios raw = saved;
        cfmakeraw(&raw);
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }

    Sequences from_program, from_terminal;
    bool cleared = false;
    int repeats = 0;
    struct Held {
        int64_t due_ms;
        std::string bytes;
    };
    std::deque<Held> held;  // bytes for the program, and when they go

    for (;;) {
        int timeout = -1;
        if (!held.empty()) timeout = static_cast<int>(std::max<int64_t>(0, held.front().due_ms - now_ms()));
        // A lone Esc typed waits a moment for the rest of a sequence, then goes.
        if (from_terminal.holding() && (timeout < 0 || timeout > 30)) timeout = 30;
        pollfd watched[2] = {{master, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        const int ready = poll(watched, 2, timeout);
        if (ready < 0 && errno != EINTR) break;
        if (ready == 0 && from_terminal.holding()) write_all(master, from_terminal.flush());
        while (!held.empty() && held.front().due_ms <= now_ms()) {
            write_all(master, held.front().bytes);
            held.pop_front();
        }
        char buffer[4096];
        if (watched[0].revents != 0) {
            const ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0) break;  // the program has ended
            const std::string out = from_program.take(std::string_view(buffer, static_cast<std::size_t>(n)),
                                                      [&](std::string_view s) {
                                                          if (s == "\x1b[2J") cleared = true;
                                                          if (!is_repeat(s)) return true;
                                                          if (cleared && has_count(s)) ++repeats;
                                                          return !strip_repeats;
                                                      });
            write_all(STDOUT_FILENO, out);
        }
        if (watched[1].revents != 0) {
            const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0) break;
            std::vector<std::string> reports;
            const std::string in = from_terminal.take(std::string_view(buffer, static_cast<std::size_t>(n)),
                                                      [&](std::string_view s) {
                                                          if (!is_position_report(s)) return true;
                                                          if (mode == "late") reports.emplace_back(s);
                                                          return mode != "silent" && mode != "late";
                                                      });
            const int64_t last = held.empty() ? now_ms() : held.back().due_ms;
            if (mode == "split") {
                for (std::size_t k = 0; k < in.size(); ++k)
                    held.push_back({last + 20 * static_cast<int64_t>(k + 1), in.substr(k, 1)});
            } else {
                write_all(master, in);
            }
            for (const std::string& report : reports) held.push_back({now_ms() + 1500, report});
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (terminal) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::ofstream(argv[2]) << repeats << "\n";
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
