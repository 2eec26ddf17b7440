// The launcher's start over a slow link: the real kombi program on a
// pseudo-terminal whose reader takes the bytes at a modem's rate (9600 baud
// by default: ten bits a byte) and, as a terminal does, answers its
// questions (device attributes, the cursor's place after the repeat probe)
// only once it has read everything sent before them. Once for each family
// the benchmarks model (bench_programs.h), answering as it does, and once
// with an xterm-like terminal that does not repeat.
// Reported:
//
//   usable        from the start to the last byte of the finished menu
//   bytes         everything the program sent until then
//   requests      device-attributes requests among them
//
// Usage: slow_link_bench [baud] [runs]   (9600 baud, 1 run by default)
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_programs.h"

namespace {

using kombi::bench::now_ns;

struct Result {
    double usable_ms = 0;
    std::size_t bytes = 0;
    int requests = 0;
};

Result run_once(const std::string& program, const std::string& folder, int baud,
                const kombi::bench::Family& family) {
    int master = -1;
    const int64_t started = now_ns();
    const pid_t pid = kombi::bench::start_on_terminal(program, {}, folder, family.environment, master);

    const int64_t byte_ns = 10'000'000'000LL / baud;
    int64_t line_free_at = started;  // when the line can carry the next byte
    int64_t last_byte = started;
    std::string output;
    kombi::bench::TerminalModel terminal(family);
    Result result;
    for (;;) {
        const int64_t now = now_ns();
        if (now < line_free_at) {
            const int64_t wait = line_free_at - now;
            timespec pause{0, static_cast<long>(std::min<int64_t>(wait, 999'999'999))};
            nanosleep(&pause, nullptr);
            continue;
        }
        pollfd p{master, POLLIN, 0};
        // Quiet for a second: the program has sent all it had.
        if (poll(&p, 1, 1000) <= 0) break;
        // An idle line banks no capacity: at most what it carries in 2 ms.
        line_free_at = std::max(line_free_at, now_ns() - 2'000'000);
        const int64_t can_carry = std::max<int64_t>(1, (now_ns() - line_free_at) / byte_ns);
        char buffer[256];
        const ssize_t n =
            read(master, buffer, static_cast<std::size_t>(std::min<int64_t>(can_carry, sizeof buffer)));
        if (n <= 0) break;
        line_free_at += n * byte_ns;
        last_byte = now_ns();
        output.append(buffer, static_cast<std::size_t>(n));
        std::string replies;
        result.requests += terminal.take(buffer, static_cast<std::size_t>(n), replies);
        if (!replies.empty()) {
            [[maybe_unused]] const ssize_t w = write(master, replies.data(), replies.size());
        }
    }
    if (output.find("<Ende>") == std::string::npos) {
        std::fprintf(stderr, "no menu in %zu bytes of output\n", output.size());
        std::exit(1);
    }
    result.usable_ms = static_cast<double>(last_byte - started) / 1e6;
    result.bytes = output.size();

    [[maybe_unused]] const ssize_t w = write(master, "\x1b", 1);
    pollfd p{master, POLLIN, 0};
    char buffer[4096];
    while (poll(&p, 1, 2000) > 0 && read(master, buffer, sizeof buffer) > 0) {
    }
    int status = 0;
    waitpid(pid, &status, 0);
    close(master);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    const int baud = argc > 1 ? std::max(300, std::atoi(argv[1])) : 9600;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    const std::string program = kombi::bench::the_launcher();
    const std::string folder = kombi::bench::make_play_folder();
    signal(SIGPIPE, SIG_IGN);

    std::printf("kombi %s, 80 x 25, a reader at %d baud, median of %d runs\n\n", program.c_str(), baud, runs);
    std::printf("%-32s %12s %9s %9s\n", "family", "usable ms", "bytes", "requests");
    std::vector<kombi::bench::Family> all = kombi::bench::families();
    all.insert(all.begin() + 1, kombi::bench::without_repeat(all.front()));
    for (const kombi::bench::Family& family : all) {
        std::vector<Result> results;
        for (int i = 0; i < runs; ++i) results.push_back(run_once(program, folder, baud, family));
        std::sort(results.begin(), results.end(),
                  [](const Result& a, const Result& b) { return a.usable_ms < b.usable_ms; });
        const Result& r = results[results.size() / 2];
        std::printf("%-32s %12.0f %9zu %9d\n", family.name, r.usable_ms, r.bytes, r.requests);
    }
    const std::string cleanup = "rm -rf '" + folder + "'";
    return std::system(cleanup.c_str()) == 0 ? 0 : 1;
}
