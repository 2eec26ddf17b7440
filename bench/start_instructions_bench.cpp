// Instructions to a ready menu: the real kombi program under callgrind
// (valgrind), which counts the instructions executed, a figure that stays
// the same from run to run on a busy machine where milliseconds do not.
// The program runs on a pseudo-terminal of 80 x 25 that answers its
// questions as xterm does; once the menu is complete and the program idles,
// the count so far is taken (callgrind_control --dump), then Esc ends it.
// Reported:
//
//   ready menu   instructions from the exec to the idle menu
//   whole run    the same, to the end after Esc
//   true         the instructions of /bin/true: what any program costs to load
//
// Usage: start_instructions_bench   (needs valgrind: Debian package valgrind)
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_programs.h"

namespace {

// The first program of that name on PATH; empty when there is none.
std::string on_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::string candidate = folder + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// The instructions a callgrind output file counts ("summary:" or "totals:").
long long instructions_in(const std::string& file) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        if (line.starts_with("summary:") || line.starts_with("totals:")) return std::atoll(line.c_str() + 8);
    return -1;
}

std::vector<std::string> callgrind_arguments(const std::string& out_file, const std::string& program) {
    return {"--tool=callgrind", "--callgrind-out-file=" + out_file, "--log-file=" + out_file + ".log",
            program};
}

// Reads the terminal until nothing came for quiet_ms, answering as xterm
// does; returns what came.
std::string read_until_quiet(int master, kombi::bench::TerminalModel& terminal, int quiet_ms) {
    std::string bytes;
    char buffer[8192];
    pollfd p{master, POLLIN, 0};
    while (poll(&p, 1, quiet_ms) > 0) {
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
        std::string replies;
        terminal.take(buffer, static_cast<std::size_t>(n), replies);
        if (!replies.empty()) {
            [[maybe_unused]] const ssize_t w = write(master, replies.data(), replies.size());
        }
    }
    return bytes;
}

int run(const std::string& command) { return std::system(command.c_str()); }

}  // namespace

int main() {
    const std::string valgrind = on_path("valgrind");
    const std::string control = on_path("callgrind_control");
    if (valgrind.empty() || control.empty()) {
        std::fprintf(stderr, "start_instructions_bench needs valgrind (Debian: apt-get install valgrind)\n");
        return 1;
    }
    const std::string program = kombi::bench::the_launcher();
    const std::string folder = kombi::bench::make_play_folder();
    signal(SIGPIPE, SIG_IGN);

    const std::string true_out = folder + "/true.callgrind";
    run("'" + valgrind + "' --tool=callgrind --callgrind-out-file='" + true_out +
        "' --log-file=/dev/null true");
    const long long for_true = instructions_in(true_out);

    const std::string out = folder + "/kombi.callgrind";
    int master = -1;
    const pid_t pid =
        kombi::bench::start_on_terminal(valgrind, callgrind_arguments(out, program), folder, {}, master);
    kombi::bench::TerminalModel terminal(kombi::bench::families().front());
    // Under valgrind the program runs some fifty times slower: a second of
    // quiet is a menu waiting for its key.
    const std::string start = read_until_quiet(master, terminal, 1500);
    if (start.find("<Ende>") == std::string::npos) {
        std::fprintf(stderr, "no menu in %zu bytes of output\n", start.size());
        kill(pid, SIGKILL);
        return 1;
    }
    run("'" + control + "' --dump=ready " + std::to_string(pid) + " >/dev/null 2>&1");
    read_until_quiet(master, terminal, 1000);
    const long long ready = instructions_in(out + ".1");

    [[maybe_unused]] const ssize_t w = write(master, "\x1b", 1);
    read_until_quiet(master, terminal, 3000);
    int status = 0;
    waitpid(pid, &status, 0);
    close(master);
    const long long rest = instructions_in(out);

    std::printf("kombi %s under callgrind, 80 x 25, xterm-256color answered as xterm\n\n", program.c_str());
    std::printf("%-12s %14s\n", "", "instructions");
    std::printf("%-12s %14lld\n", "ready menu", ready);
    std::printf("%-12s %14lld\n", "whole run", ready >= 0 && rest >= 0 ? ready + rest : -1);
    std::printf("%-12s %14lld\n", "true", for_true);
    run("rm -rf '" + folder + "'");
    return ready > 0 && rest >= 0 ? 0 : 1;
}
