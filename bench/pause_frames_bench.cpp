// Frames around a pause: the terminal machine in a child on a
// pseudo-terminal draws a picture (sent at once, a request behind it on a
// paced terminal), at once another and pauses for 2 s, then draws 20 more,
// each followed by a pause of 100 ms. The benchmark is the terminal: it
// answers every device-attributes request at once, as a terminal on a fast
// link does. Once on a terminal that answered at start (its frames paced by
// the answers), once on one asked nothing (not paced). Reported, from the
// moment a picture was drawn to the moment its cell arrived:
//
//   before the pause   the picture drawn just before the 2 s pause
//   between pauses     the median and the worst of the 20 pictures drawn
//                      between the short pauses, and how many arrived
//
// Usage: pause_frames_bench
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_programs.h"
#include "platform/terminal/terminal_machine.h"
#include "platform/vt/glyph_set.h"

namespace {

using kombi::bench::now_ns;
using kombi::terminal::StartQuestions;
using kombi::terminal::TerminalFamily;
using kombi::terminal::TerminalMachine;
using kombi::terminal::TerminalProfile;

// The first, the one before the long pause, and 20 between short ones.
constexpr int pictures = 22;
constexpr int long_pause = 1;

// Picture k shows code 80h + k in the first cell: an accented letter, whose
// UTF-8 bytes no control sequence holds.
uint8_t code_of(int k) { return static_cast<uint8_t>(0x80 + k); }

struct Drawn {
    int picture;
    int64_t at_ns;
};

[[noreturn]] void draw_in_child(int terminal, int told, bool paced) {
    TerminalProfile profile;
    profile.family = TerminalFamily::xterm;
    profile.questions = paced ? StartQuestions::all : StartQuestions::nothing;
    TerminalMachine machine(terminal, terminal, profile, "kombi");
    if (!machine.start()) _exit(90);
    for (int k = 0; k < pictures; ++k) {
        machine.write_word(0xB800, 0, static_cast<uint16_t>(0x0700 | code_of(k)));
        const Drawn drawn{k, now_ns()};
        if (write(told, &drawn, sizeof drawn) != sizeof drawn) _exit(91);
        machine.pause(k == 0 ? 0 : k == long_pause ? 2000 : 100);
    }
    _exit(0);
}

struct Result {
    double before_pause_ms = -1;
    std::vector<double> between_ms;
};

Result run(bool paced) {
    int master = -1, slave = -1;
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
        std::perror("openpty");
        std::exit(1);
    }
    int told[2];
    if (pipe(told) != 0) std::exit(1);
    const pid_t child = fork();
    if (child == 0) {
        close(master);
        close(told[0]);
        draw_in_child(slave, told[1], paced);
    }
    close(slave);
    close(told[1]);

    const kombi::terminal::GlyphSet glyphs;
    std::vector<int64_t> drawn_at(pictures, -1), arrived_at(pictures, -1);
    kombi::bench::AttributesAnswerer answerer;
    std::string seen;
    for (bool open = true; open;) {
        pollfd p[2] = {{master, POLLIN, 0}, {told[0], POLLIN, 0}};
        if (poll(p, 2, 5000) <= 0) break;
        if (p[1].revents & POLLIN) {
            Drawn drawn{};
            if (read(told[0], &drawn, sizeof drawn) == sizeof drawn) drawn_at[drawn.picture] = drawn.at_ns;
        }
        if (p[0].revents & (POLLIN | POLLHUP)) {
            char buffer[4096];
            const ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0) {
                open = false;
                continue;
            }
            const int64_t now = now_ns();
            answerer.answer(master, buffer, static_cast<std::size_t>(n));
            seen.append(buffer, static_cast<std::size_t>(n));
            for (int k = 0; k < pictures; ++k) {
                const auto& glyph = glyphs[code_of(k)];
                if (arrived_at[k] < 0 &&
                    seen.find(std::string(glyph.bytes.data(), glyph.size)) != std::string::npos)
                    arrived_at[k] = now;
            }
            seen.erase(0, seen.size() > 16 ? seen.size() - 16 : 0);
        }
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(master);
    close(told[0]);

    Result result;
    auto late_ms = [&](int k) { return static_cast<double>(arrived_at[k] - drawn_at[k]) / 1e6; };
    if (drawn_at[long_pause] >= 0 && arrived_at[long_pause] >= 0)
        result.before_pause_ms = late_ms(long_pause);
    for (int k = long_pause + 1; k < pictures; ++k)
        if (drawn_at[k] >= 0 && arrived_at[k] >= 0) result.between_ms.push_back(late_ms(k));
    return result;
}

}  // namespace

int main() {
    signal(SIGPIPE, SIG_IGN);
    std::printf(
        "a picture, at once another and a 2 s pause, then 20 pictures with 100 ms pauses\n"
        "between them; ms from drawing a picture to its arrival at the terminal\n\n");
    std::printf("%-22s %17s %14s %14s %9s\n", "terminal", "before the pause", "median after", "worst after",
                "arrived");
    for (const bool paced : {true, false}) {
        Result r = run(paced);
        std::sort(r.between_ms.begin(), r.between_ms.end());
        const double median = r.between_ms.empty() ? -1 : r.between_ms[r.between_ms.size() / 2];
        const double worst = r.between_ms.empty() ? -1 : r.between_ms.back();
        const std::string before =
            r.before_pause_ms < 0 ? "never" : std::to_string(r.before_pause_ms).substr(0, 5);
        std::printf("%-22s %17s %14.1f %14.1f %6zu/20\n", paced ? "paced (answers)" : "not paced",
                    before.c_str(), median, worst, r.between_ms.size());
    }
    return 0;
}
