// A large paste and the key after it, on a pseudo-terminal:
//
//   field   the field probe (a program on the terminal machine with one
//           number field of 30 characters) gets 100 KB of digits and letters
//           and then Enter, which ends the field and the program; each letter
//           is refused with the bell
//   menu    the launcher's menu gets the same and then Esc, which ends it
//           (after the lone Esc's short wait)
//
// The terminal is modelled on xterm: it answers device-attributes requests,
// and while the program has bracketed paste on (mode 2004) the paste comes
// between its marks; the last key is typed after it. Reported:
//
//   after last byte   from the moment the last byte was taken by the
//                     program's terminal to the program's end
//   cpu               the program's processor time for the paste and the last
//                     key, and per character pasted
//   output            bytes the program sent meanwhile (bells among them)
//
// and VENDA's name box with a paste of 10 MiB, as web_paste_bench pastes it
// into the page.
//
// Usage: paste_bench [kilobytes] [runs]   (100 KB, 3 runs by default)
// The programs are taken from KOMBI_FIELD_PROBE and KOMBI_BINARY, or else
// from the build beside this benchmark.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_programs.h"

namespace {

using kombi::bench::cpu_ns;
using kombi::bench::now_ns;

struct Result {
    double after_last_byte_ms = 0;
    double cpu_ms = 0;
    std::size_t output_bytes = 0;
    std::size_t bells = 0;
};

class Probe {
public:
    Probe(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder) {
        pid_ = kombi::bench::start_on_terminal(program, arguments, folder, {}, master_);
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    }

    // Reads what the program sent for up to timeout_ms; false once it is gone.
    bool read_output(int timeout_ms) {
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, timeout_ms) <= 0) return true;
        char buffer[8192];
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0) return false;
        output_.append(buffer, static_cast<std::size_t>(n));
        answerer_.answer(master_, buffer, static_cast<std::size_t>(n));
        return true;
    }

    // Until the program has been quiet for quiet_ms.
    void settle(int quiet_ms) {
        for (std::size_t before = SIZE_MAX; before != output_.size();) {
            before = output_.size();
            read_output(quiet_ms);
        }
    }

    // Writes all of bytes, reading the program's output meanwhile so that
    // neither side blocks the other.
    void type(const std::string& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
            if (n > 0) done += static_cast<std::size_t>(n);
            read_output(n > 0 ? 0 : 1);
        }
    }

    pid_t pid() const { return pid_; }
    const std::string& output() const { return output_; }
    ~Probe() { close(master_); }

private:
    pid_t pid_ = -1;
    int master_ = -1;
    std::string output_;
    kombi::bench::AttributesAnswerer answerer_;
};

struct Scenario {
    const char* name;
    std::string program;
    std::vector<std::string> arguments;
    const char* last_key;
};

Result run_once(const Scenario& scenario, const std::string& folder, std::size_t paste_bytes) {
    Probe probe(scenario.program, scenario.arguments, folder);
    probe.settle(300);
    const bool bracketed = probe.output().find("\x1b[?2004h") != std::string::npos;
    std::string paste;
    const std::string_view text = "0123456789abcdefghij";  // half of it refused by a number field
    for (std::size_t i = 0; i < paste_bytes; ++i) paste += text[i % text.size()];
    if (bracketed) paste = "\x1b[200~" + paste + "\x1b[201~";

    const std::size_t output_before = probe.output().size();
    const int64_t cpu_before = cpu_ns(probe.pid());
    probe.type(paste);
    probe.type(scenario.last_key);
    const int64_t last_byte = now_ns();
    // The probe's processor time just before it ends, as near as can be seen.
    int64_t cpu_after = cpu_before;
    int64_t ended = 0;
    for (;;) {
        const int64_t cpu = cpu_ns(probe.pid());
        if (cpu >= 0) cpu_after = cpu;
        int status = 0;
        if (waitpid(probe.pid(), &status, WNOHANG) == probe.pid()) {
            ended = now_ns();
            break;
        }
        probe.read_output(1);
    }
    Result r;
    r.after_last_byte_ms = static_cast<double>(ended - last_byte) / 1e6;
    r.cpu_ms = static_cast<double>(cpu_after - cpu_before) / 1e6;
    const std::string sent = probe.output().substr(output_before);
    r.output_bytes = sent.size();
    r.bells = static_cast<std::size_t>(std::count(sent.begin(), sent.end(), '\a'));
    return r;
}

// VENDA's name box, as the page's paste benchmark (web_paste_bench) takes
// it: the welcome's key, then a paste of 'a's ending in Enter, timed from
// the paste's first byte to the harbour's menu that follows the name. The
// program is ended then.
double name_box_ms(const std::string& venda, const std::string& folder, std::size_t paste_bytes) {
    Probe probe(venda, {}, folder);
    const auto read_until = [&](std::string_view text, std::size_t from) {
        for (int i = 0; i < 200000 && probe.output().find(text, from) == std::string::npos; ++i)
            if (!probe.read_output(1)) break;
        return probe.output().find(text, from) != std::string::npos;
    };
    if (!read_until("Eine Taste", 0)) return -1;
    probe.settle(300);
    probe.type("x");
    probe.settle(300);
    const bool bracketed = probe.output().find("\x1b[?2004h") != std::string::npos;
    std::string paste(paste_bytes - 1, 'a');
    paste += '\r';
    if (bracketed) paste = "\x1b[200~" + paste + "\x1b[201~";
    const std::size_t output_before = probe.output().size();
    const int64_t start = now_ns();
    probe.type(paste);
    const bool shown = read_until("<Ende>", output_before);
    const int64_t end = now_ns();
    kill(probe.pid(), SIGKILL);
    waitpid(probe.pid(), nullptr, 0);
    return shown ? static_cast<double>(end - start) / 1e6 : -1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t kilobytes = argc > 1 ? static_cast<std::size_t>(std::max(1, std::atoi(argv[1]))) : 100;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    // clang-format off
    const std::vector<Scenario> scenarios = {
        {"field, Enter", kombi::bench::program_path("KOMBI_FIELD_PROBE", "tests/edit_field_probe"),
         {"/dev/null", "0123456789"}, "\r"},
        {"menu, Esc", kombi::bench::program_path("KOMBI_BINARY", "kombi"), {}, "\x1b"},
    };
    // clang-format on
    for (const Scenario& scenario : scenarios) {
        if (access(scenario.program.c_str(), X_OK) != 0) {
            std::fprintf(stderr, "no program at %s (set KOMBI_FIELD_PROBE, KOMBI_BINARY)\n",
                         scenario.program.c_str());
            return 1;
        }
    }
    signal(SIGPIPE, SIG_IGN);
    const std::string folder = kombi::bench::make_play_folder();
    const std::size_t bytes = kilobytes * 1000;
    std::printf("%zu characters pasted, then the key that ends the program\n\n", bytes);
    std::printf("%-14s %4s %18s %10s %12s %12s %8s\n", "scenario", "run", "after last byte ms", "cpu ms",
                "us per key", "output B", "bells");
    for (const Scenario& scenario : scenarios) {
        for (int i = 0; i < runs; ++i) {
            const Result r = run_once(scenario, folder, bytes);
            std::printf("%-14s %4d %18.1f %10.1f %12.2f %12zu %8zu\n", scenario.name, i + 1,
                        r.after_last_byte_ms, r.cpu_ms, r.cpu_ms * 1000.0 / static_cast<double>(bytes),
                        r.output_bytes, r.bells);
        }
    }
    const std::string venda = kombi::bench::program_path("KOMBI_VENDA", "games/venda");
    if (access(venda.c_str(), X_OK) == 0) {
        const std::size_t name_bytes = std::size_t{10} << 20;
        std::printf("\nVENDA's name box: %zu bytes pasted (the last one Enter), until the harbour shows\n",
                    name_bytes);
        for (int i = 0; i < runs; ++i) {
            const double ms = name_box_ms(venda, folder + "/venda", name_bytes);
            std::printf("name box, run %d %10.1f ms %8.2f us per key\n", i + 1, ms,
                        ms * 1000.0 / static_cast<double>(name_bytes));
        }
    }
    const std::string cleanup = "rm -rf '" + folder + "'";
    return std::system(cleanup.c_str()) == 0 ? 0 : 1;
}
