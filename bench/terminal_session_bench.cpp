// The launcher's terminal traffic and processor time, measured on a
// pseudo-terminal of our own: the real kombi program runs in an 80 x 25
// terminal with 16 colours, in a play folder with the two game directories,
// once for each terminal family the benchmarks model (bench_programs.h),
// whose questions at start (device attributes, the cursor style, the
// cursor's place after the repeat probe) are answered as that family
// answers them. Reported for each:
//
//   start bytes   everything sent until the menu is complete and the program idles
//   REP           repeats (CSI n b) among them, outside the probe
//   start time    from the start to the last byte of the menu (the paced animation)
//   start cpu     processor time of the program until then (its sleeps do not count)
//   first frame   processor time until the first frame arrived: loading the
//                 program and its libraries, taking the terminal, 449 cells
//   bar move      bytes for cursor down, 1 -> 2, and the largest of three moves
//   idle 3 s      processor time and wake-ups while the menu waits three seconds
//   peak memory   the program's largest resident size
//
// The program is taken from KOMBI_BINARY, or else from beside this benchmark.
// Usage: terminal_session_bench [runs]   (5 runs a family by default)
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "bench/bench_programs.h"

namespace {

using kombi::bench::cpu_ns;
using kombi::bench::now_ns;

// Voluntary plus involuntary context switches: every time the program woke up.
int64_t wake_ups(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    int64_t total = 0;
    while (std::getline(in, line)) {
        if (line.starts_with("voluntary_ctxt_switches:") || line.starts_with("nonvoluntary_ctxt_switches:"))
            total += std::atoll(line.substr(line.find(':') + 1).c_str());
    }
    return total;
}

using kombi::bench::Family;

struct Run {
    std::size_t start_bytes = 0;
    std::size_t repeats = 0;
    double start_ms = 0;
    double start_cpu_ms = 0;
    double first_frame_cpu_ms = 0;
    std::size_t first_move_bytes = 0;
    std::size_t largest_move_bytes = 0;
    double idle_cpu_ms = -1;
    int64_t idle_wake_ups = -1;
    long peak_kib = 0;
};

class Session {
public:
    Session(const std::string& program, const std::string& folder, const Family& family) : terminal_(family) {
        started_ = now_ns();
        pid_ = kombi::bench::start_on_terminal(program, {}, folder, family.environment, master_);
    }

    // Reads until nothing came for quiet_ms; returns the bytes read and the
    // time of the last of them.
    std::pair<std::string, int64_t> read_until_quiet(int quiet_ms) {
        std::string bytes;
        int64_t last = now_ns();
        char buffer[8192];
        pollfd p{master_, POLLIN, 0};
        while (poll(&p, 1, quiet_ms) > 0) {
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) break;
            if (first_byte_cpu_ns_ < 0) first_byte_cpu_ns_ = cpu_ns(pid_);
            bytes.append(buffer, static_cast<std::size_t>(n));
            last = now_ns();
            // As the terminal does, its questions are answered.
            std::string replies;
            terminal_.take(buffer, static_cast<std::size_t>(n), replies);
            if (!replies.empty()) send(replies.c_str());
        }
        return {bytes, last};
    }

    int64_t first_byte_cpu_ns() const { return first_byte_cpu_ns_; }

    void send(const char* bytes) { [[maybe_unused]] ssize_t n = write(master_, bytes, std::strlen(bytes)); }

    // Ends the program with Esc; its peak memory in KiB.
    long end() {
        send("\x1b");
        read_until_quiet(500);
        rusage usage{};
        int status = 0;
        if (wait4(pid_, &status, 0, &usage) < 0) return -1;
        close(master_);
        return usage.ru_maxrss;
    }

    pid_t pid() const { return pid_; }
    int64_t started() const { return started_; }

private:
    pid_t pid_ = -1;
    int master_ = -1;
    int64_t started_ = 0;
    int64_t first_byte_cpu_ns_ = -1;
    kombi::bench::TerminalModel terminal_;
};

// Repeats (CSI n b) in bytes, but for the probe's own (CSI b).
std::size_t repeats_in(const std::string& bytes) {
    std::size_t count = 0;
    for (std::size_t at = bytes.find("\x1b["); at != std::string::npos; at = bytes.find("\x1b[", at + 1)) {
        std::size_t i = at + 2;
        while (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9') ++i;
        if (i > at + 2 && i < bytes.size() && bytes[i] == 'b') ++count;
    }
    return count;
}

// Longer than the bounded wait for a terminal that answers nothing.
constexpr int quiet_ms = 700;

Run run_once(const std::string& program, const std::string& folder, const Family& family, bool measure_idle) {
    Run run;
    Session session(program, folder, family);
    const auto [start, last_byte] = session.read_until_quiet(quiet_ms);
    if (start.find("<Ende>") == std::string::npos) {
        std::fprintf(stderr, "%s: no menu in %zu bytes of output\n", family.name, start.size());
        std::exit(1);
    }
    run.start_bytes = start.size();
    run.repeats = repeats_in(start);
    run.start_ms = static_cast<double>(last_byte - session.started()) / 1e6;
    run.start_cpu_ms = static_cast<double>(cpu_ns(session.pid())) / 1e6;
    run.first_frame_cpu_ms = static_cast<double>(session.first_byte_cpu_ns()) / 1e6;

    if (measure_idle) {
        const int64_t cpu_before = cpu_ns(session.pid());
        const int64_t wakes_before = wake_ups(session.pid());
        sleep(3);
        run.idle_cpu_ms = static_cast<double>(cpu_ns(session.pid()) - cpu_before) / 1e6;
        run.idle_wake_ups = wake_ups(session.pid()) - wakes_before;
    }

    for (int move = 0; move < 3; ++move) {
        session.send("\x1b[B");
        const std::size_t bytes = session.read_until_quiet(quiet_ms).first.size();
        if (move == 0) run.first_move_bytes = bytes;
        run.largest_move_bytes = std::max(run.largest_move_bytes, bytes);
    }
    run.peak_kib = session.end();
    return run;
}

template <typename T>
T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string program = kombi::bench::the_launcher();
    const std::string folder = kombi::bench::make_play_folder();
    signal(SIGPIPE, SIG_IGN);

    std::printf("kombi %s, 80 x 25, 16 colors, median of %d runs\n\n", program.c_str(), runs);
    std::printf("%-22s %8s %5s %9s %9s %11s %6s %6s %10s %8s %9s\n", "family", "start B", "REP", "start ms",
                "start cpu", "first frame", "move B", "max B", "idle cpu", "wake-ups", "peak KiB");
    for (const Family& family : kombi::bench::families()) {
        std::vector<Run> all;
        for (int i = 0; i < runs; ++i) all.push_back(run_once(program, folder, family, i == 0));
        auto pick = [&](auto field) {
            std::vector<std::remove_cvref_t<decltype(all[0].*field)>> values;
            for (const Run& run : all) values.push_back(run.*field);
            return median(values);
        };
        std::printf("%-22s %8zu %5zu %9.1f %9.2f %11.2f %6zu %6zu %8.3fms %8lld %9ld\n", family.name,
                    pick(&Run::start_bytes), pick(&Run::repeats), pick(&Run::start_ms),
                    pick(&Run::start_cpu_ms), pick(&Run::first_frame_cpu_ms), pick(&Run::first_move_bytes),
                    pick(&Run::largest_move_bytes), all[0].idle_cpu_ms,
                    static_cast<long long>(all[0].idle_wake_ups), pick(&Run::peak_kib));
    }
    std::printf("\nstart cpu counts the program from its exec, dynamic loading included.\n");
    const std::string cleanup = "rm -rf '" + folder + "'";
    return std::system(cleanup.c_str()) == 0 ? 0 : 1;
}
