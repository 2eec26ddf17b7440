// Fifty players at once over SSH: the distribution's sshd on a loopback port
// (a host key and a configuration of its own: the player's only command is
// `kombi --demo` from an installation of this build), and 50 ssh clients
// started together, each on a pseudo-terminal of 80 x 25 whose side the
// benchmark plays as xterm answers. Reported:
//
//   to the menu    from starting the client to the launcher's finished menu:
//                  the median, the 90th percentile and the slowest session
//   memory         per session, on the server: the program's resident and
//                  proportional size (shared pages split among the sessions),
//                  and the same for the session's sshd processes
//   idle 3 s       processor time of all 50 programs, and of their sshd
//                  processes, while every menu waits for a key
//
// Usage: ssh_sessions_bench [sessions]   (50 by default; needs openssh-server)
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_programs.h"

namespace {

using kombi::bench::cpu_ns;
using kombi::bench::now_ns;

// Zero means the shell ran the command and it succeeded; a failing command or a shell that could
// not start gives another value.
int run(const std::string& command) { return std::system(command.c_str()); }

// Single quotes make the shell take spaces and special characters as they stand. This holds for
// text that has no single quote of its own.
std::string quoted(const std::string& text) { return "'" + text + "'"; }

// A file that cannot be opened reads as an empty string, so a process that ended meanwhile yields
// no children and zero memory in the functions below, not an error.
std::string read_file(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The processes whose program lies under folder.
std::vector<pid_t> processes_under(const std::string& folder) {
    std::vector<pid_t> found;
    FILE* list = popen("ls /proc", "r");
    char name[64];
    // The width 63 leaves room for the terminating null in the 64-byte buffer.
    while (list && std::fscanf(list, "%63s", name) == 1) {
        const pid_t pid = std::atoi(name);
        // Names such as "self" or "meminfo" turn into 0 here and are passed over; only the numeric
        // folders are processes.
        if (pid <= 0) continue;
        char exe[4096];
        // readlink writes no terminating null, so the string below is built from the returned
        // length. A link that may not be read gives -1 and the process is skipped.
        const ssize_t n = readlink(("/proc/" + std::string(name) + "/exe").c_str(), exe, sizeof exe - 1);
        if (n > 0 && std::string(exe, static_cast<std::size_t>(n)).starts_with(folder)) found.push_back(pid);
    }
    if (list) pclose(list);
    return found;
}

// The children of a process.
std::vector<pid_t> children_of(pid_t parent) {
    std::vector<pid_t> found;
    std::istringstream in(
        read_file("/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) + "/children"));
    // The kernel lists the children as numbers separated by blanks; extraction fails at the end,
    // or at once on an empty list, which ends the loop.
    for (pid_t pid; in >> pid;) found.push_back(pid);
    return found;
}

// Resident and proportional size in KiB, from smaps_rollup.
std::pair<long, long> memory_kib(pid_t pid) {
    std::istringstream in(read_file("/proc/" + std::to_string(pid) + "/smaps_rollup"));
    long rss = 0, pss = 0;
    for (std::string line; std::getline(in, line);) {
        // atol skips the padding after the colon and stops before the unit: "Rss:   5120 kB" gives
        // 5120. The colon in the prefix keeps lines such as "Pss_Anon:" out of the figures.
        if (line.starts_with("Rss:")) rss = std::atol(line.c_str() + 4);
        if (line.starts_with("Pss:")) pss = std::atol(line.c_str() + 4);
    }
    return {rss, pss};
}

// Sums processor time in nanoseconds. A negative reading counts as zero, so that it cannot lower
// the total of the others.
int64_t cpu_of(const std::vector<pid_t>& pids) {
    int64_t total = 0;
    for (pid_t pid : pids) total += std::max<int64_t>(0, cpu_ns(pid));
    return total;
}

// One ssh client and the terminal side played for it. menu_at stays -1 until the menu's end has
// been seen, which the main loop and the results use as the test for success; tail keeps the
// latest output for that search.
struct Player {
    pid_t pid = -1;
    int master = -1;
    int64_t started = 0;
    int64_t menu_at = -1;
    std::string tail;
    kombi::bench::TerminalModel terminal{kombi::bench::families().front()};
};

// Takes a copy, so the caller's order is kept, and picks the value at index p * size, capped at
// the last one. With 50 values, 0.5 picks index 25, 0.9 index 45, and 1.0 would be 50 but is
// capped to 49, the largest. No values give -1.
double percentile(std::vector<double> values, double p) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1,
                           static_cast<std::size_t>(p * static_cast<double>(values.size())))];
}

}  // namespace

int main(int argc, char** argv) {
    const int sessions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    // sshd executes itself again for its connections and insists on being started by an absolute
    // path.
    const std::string sshd = "/usr/sbin/sshd";
    if (access(sshd.c_str(), X_OK) != 0 || run("command -v ssh >/dev/null") != 0) {
        std::fprintf(stderr, "ssh_sessions_bench needs OpenSSH (Debian: apt-get install openssh-server)\n");
        return 1;
    }
    signal(SIGPIPE, SIG_IGN);
    const std::string launcher = kombi::bench::the_launcher();
    const std::string build = launcher.substr(0, launcher.rfind('/'));
    // mkdtemp replaces the X characters in place, so this must be a writable array and not a
    // string literal.
    char templ[] = "/tmp/kombi-ssh-bench-XXXXXX";
    const std::string work = mkdtemp(templ);
    // The installation gets a folder of its own under the new work folder. That lets
    // processes_under() tell the programs of this run from any other kombi on the machine.
    const std::string prefix = work + "/prefix";
    if (run("cmake --install " + quoted(build) + " --prefix " + quoted(prefix) + " >/dev/null") != 0)
        return 1;
    run("ssh-keygen -q -t ed25519 -N '' -f " + quoted(work + "/host_key"));
    run("ssh-keygen -q -t ed25519 -N '' -f " + quoted(work + "/player_key"));
    run("cp " + quoted(work + "/player_key.pub") + " " + quoted(work + "/authorized_keys"));
    if (getuid() == 0) run("mkdir -p /run/sshd");
    const passwd* account = getpwuid(getuid());
    const std::string user = account ? account->pw_name : "root";

    // sshd on one port after another until it listens.
    pid_t server = -1;
    int port = 0;
    for (int attempt = 0; attempt < 10 && port == 0; ++attempt) {
        // Gives a port from 20000 to 59999 that changes with the clock: a time of 123456789000 ns
        // is 123456789 us, the remainder by 40000 is 16789, and the port is 36789.
        const int candidate = 20000 + static_cast<int>(now_ns() / 1000 % 40000);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the fork below. StrictModes is off because the key file lies under /tmp,
        // whose permissions the check could refuse. MaxStartups is raised because the clients all
        // connect at once, and the default limit drops some connections that have not yet logged
        // in.
        std::ofstream(work + "/sshd_config")
            << "Port " << candidate << "\nListenAddress 127.0.0.1\nHostKey " << work << "/host_key\nPidFile "
            << work << "/sshd.pid\nAuthorizedKeysFile " << work
            << "/authorized_keys\nStrictModes no\nUsePAM no\nPasswordAuthentication no\n"
               "KbdInteractiveAuthentication no\nPermitRootLogin prohibit-password\nMaxStartups 200\n"
               "MaxSessions 200\nMatch User "
            << user << "\n    ForceCommand " << prefix
            << "/bin/kombi --demo\n    PermitTTY yes\n    DisableForwarding yes\n    SetEnv LANG=C.UTF-8\n";
        server = fork();
        if (server == 0) {
            const std::string log = work + "/sshd.log";
            freopen(log.c_str(), "w", stderr);
            // With -D sshd stays in the foreground, so the forked pid remains the listening server
            // that is later searched for children and ended. With -e it logs to stderr, which now
            // goes to the file the parent polls.
            execl(sshd.c_str(), sshd.c_str(), "-D", "-e", "-f", (work + "/sshd_config").c_str(), nullptr);
            // Reached only when execl failed; _exit leaves without running the exit handlers
            // copied from the parent.
            _exit(127);
        }
        for (int i = 0; i < 100; ++i) {
            if (read_file(work + "/sshd.log").find("port " + std::to_string(candidate)) !=
                std::string::npos) {
                port = candidate;
                break;
            }
            // An sshd that has already exited ends the wait early; port is still 0 then, so the
            // outer loop goes on to its next attempt.
            if (waitpid(server, nullptr, WNOHANG) == server) break;
            usleep(50'000);
        }
        if (port == 0) kill(server, SIGTERM);
    }
    if (port == 0) {
        std::fprintf(stderr, "sshd did not start: %s\n", read_file(work + "/sshd.log").c_str());
        return 1;
    }

    // The user's own ssh configuration and known hosts stay out of the measurement. BatchMode
    // makes ssh fail instead of asking for a password, a question nobody here would answer.
    const std::vector<std::string> arguments = {"-t",
                                                "-F",
                                                "/dev/null",
                                                "-p",
                                                std::to_string(port),
                                                "-i",
                                                work + "/player_key",
                                                "-o",
                                                "StrictHostKeyChecking=no",
                                                "-o",
                                                "UserKnownHostsFile=/dev/null",
                                                "-o",
                                                "LogLevel=ERROR",
                                                "-o",
                                                "BatchMode=yes",
                                                user + "@127.0.0.1"};
    const std::string ssh = "/usr/bin/ssh";
    std::vector<Player> players(static_cast<std::size_t>(sessions));
    for (Player& player : players) {
        player.started = now_ns();
        player.pid =
            kombi::bench::start_on_terminal(ssh, arguments, work, {{"LC_ALL", "C.UTF-8"}}, player.master);
    }
    // Until every menu is there (or a minute passed), then a second of quiet.
    const int64_t give_up = now_ns() + 60'000'000'000;
    int64_t last_byte = now_ns();
    for (;;) {
        std::vector<pollfd> watched;
        // Filled in the order of players, so that watched[i] belongs to players[i] in the loop
        // below.
        for (const Player& player : players) watched.push_back({player.master, POLLIN, 0});
        const bool all_menus =
            std::all_of(players.begin(), players.end(), [](const Player& p) { return p.menu_at >= 0; });
        if (now_ns() > give_up || (all_menus && now_ns() - last_byte > 1'000'000'000)) break;
        // The 100 ms limit brings the loop back to the test above even when nothing arrives;
        // otherwise neither the quiet second nor the final time limit would be noticed.
        if (poll(watched.data(), watched.size(), 100) <= 0) continue;
        for (std::size_t i = 0; i < players.size(); ++i) {
            // Reading only where input is waiting keeps one silent session from blocking all the
            // others.
            if (!(watched[i].revents & POLLIN)) continue;
            char buffer[8192];
            const ssize_t n = read(players[i].master, buffer, sizeof buffer);
            if (n <= 0) continue;
            last_byte = now_ns();
            std::string replies;
            players[i].terminal.take(buffer, static_cast<std::size_t>(n), replies);
            if (!replies.empty()) [[maybe_unused]]
                ssize_t w = write(players[i].master, replies.data(), replies.size());
            players[i].tail.append(buffer, static_cast<std::size_t>(n));
            // The search runs before the tail is cut, so a marker early in a large read is found
            // too. Only the first sighting sets the time.
            if (players[i].menu_at < 0 && players[i].tail.find("<Ende>") != std::string::npos)
                players[i].menu_at = last_byte;
            // Keeping 64 bytes lets a marker split between two reads be found, such as "<En" at
            // the end of one and "de>" at the start of the next.
            if (players[i].tail.size() > 64) players[i].tail.erase(0, players[i].tail.size() - 64);
        }
    }

    std::vector<double> to_menu;
    for (const Player& player : players)
        if (player.menu_at >= 0)
            to_menu.push_back(static_cast<double>(player.menu_at - player.started) / 1e6);
    const std::vector<pid_t> programs = processes_under(prefix);
    std::vector<pid_t> session_sshd;
    // Goes two levels down from the server: its direct children, then theirs. A kombi found at the
    // second level is left out, since it is already counted among the programs.
    for (pid_t monitor : children_of(server)) {
        session_sshd.push_back(monitor);
        for (pid_t child : children_of(monitor))
            if (std::find(programs.begin(), programs.end(), child) == programs.end())
                session_sshd.push_back(child);
    }
    long rss = 0, pss = 0, sshd_rss = 0, sshd_pss = 0;
    for (pid_t pid : programs) {
        const auto [r, p] = memory_kib(pid);
        rss += r;
        pss += p;
    }
    for (pid_t pid : session_sshd) {
        const auto [r, p] = memory_kib(pid);
        sshd_rss += r;
        sshd_pss += p;
    }
    // The same lists of processes are summed before and after the pause, so the differences hold
    // only the time used while the menus wait.
    const int64_t programs_before = cpu_of(programs), sshd_before = cpu_of(session_sshd);
    sleep(3);
    const double programs_idle_ms = static_cast<double>(cpu_of(programs) - programs_before) / 1e6;
    const double sshd_idle_ms = static_cast<double>(cpu_of(session_sshd) - sshd_before) / 1e6;

    // The sshd totals are also divided by the number of programs, not of sshd processes: with 50
    // programs and 100 sshd processes, each session is charged for two. Without programs the
    // factor is 0, which avoids a division by zero.
    const double per = programs.empty() ? 0 : 1.0 / static_cast<double>(programs.size());
    std::printf("%d sessions of kombi --demo through sshd on 127.0.0.1, 80 x 25, answered as xterm\n\n",
                sessions);
    std::printf("menus shown        %zu of %d, programs running on the server: %zu\n", to_menu.size(),
                sessions, programs.size());
    std::printf("to the menu        median %.0f ms, 90%% %.0f ms, slowest %.0f ms\n",
                percentile(to_menu, 0.5), percentile(to_menu, 0.9), percentile(to_menu, 1.0));
    std::printf(
        "memory a session   kombi %.0f KiB resident, %.0f KiB proportional; its sshd %.0f KiB resident, "
        "%.0f KiB proportional\n",
        static_cast<double>(rss) * per, static_cast<double>(pss) * per, static_cast<double>(sshd_rss) * per,
        static_cast<double>(sshd_pss) * per);
    std::printf("idle 3 s, all      kombi %.3f ms of processor time, sshd %.3f ms\n", programs_idle_ms,
                sshd_idle_ms);

    // Esc goes to all sessions first, so they shut down side by side while the next loop collects
    // them one by one.
    for (Player& player : players) [[maybe_unused]] ssize_t w = write(player.master, "\x1b", 1);
    for (Player& player : players) {
        int status = 0;
        // Waits up to 100 rounds of at most 50 ms, about five seconds, for the client to exit. Its
        // output is read meanwhile, because a full terminal buffer could block the client before
        // it ends.
        for (int i = 0; i < 100 && waitpid(player.pid, &status, WNOHANG) == 0; ++i) {
            char buffer[4096];
            pollfd p{player.master, POLLIN, 0};
            if (poll(&p, 1, 50) > 0 && read(player.master, buffer, sizeof buffer) <= 0) break;
        }
        kill(player.pid, SIGKILL);
        waitpid(player.pid, nullptr, 0);
        close(player.master);
    }
    kill(server, SIGTERM);
    // Waits for the server to be gone before its work folder, with the configuration, keys and
    // log, is removed.
    waitpid(server, nullptr, 0);
    run("rm -rf " + quoted(work));
    // Success requires that every session showed its menu, so a run with partial figures still
    // prints them but returns 1.
    return to_menu.size() == static_cast<std::size_t>(sessions) ? 0 : 1;
}
