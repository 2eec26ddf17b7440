// What the benchmarks that run a real program on a pseudo-terminal share: the
// clock, where the programs are, a play folder with the two game
// directories, and the processor time of a running program.
#pragma once

#include <pty.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kombi::bench {

inline int64_t now_ns() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// A program of the build: from the environment variable given, or else by
// its path relative to the build folder beside this benchmark.
inline std::string program_path(const char* variable, const std::string& in_build) {
    if (const char* path = std::getenv(variable)) return path;
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return in_build;
    std::string dir(self, static_cast<std::size_t>(n));
    dir = dir.substr(0, dir.rfind('/'));
    for (const std::string& candidate : {dir + "/" + in_build, dir + "/../" + in_build})
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    return dir + "/" + in_build;
}

// The launcher of the build (or KOMBI_BINARY); ends the benchmark when there
// is none.
inline std::string the_launcher() {
    const std::string program = program_path("KOMBI_BINARY", "kombi");
    if (access(program.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "no kombi program at %s (set KOMBI_BINARY)\n", program.c_str());
        std::exit(1);
    }
    return program;
}

// Starts program with arguments in folder on a new 80 x 25 pseudo-terminal,
// as a user's xterm-256color terminal with nothing else said of it, plus the
// environment given; returns its process and sets master to the terminal's
// side. Ends the benchmark when no pseudo-terminal can be had.
inline pid_t start_on_terminal(const std::string& program, const std::vector<std::string>& arguments,
                               const std::string& folder,
                               const std::vector<std::pair<const char*, const char*>>& environment, int& master) {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid < 0) {
        std::perror("forkpty");
        std::exit(1);
    }
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0) _exit(126);
        for (const char* name : {"COLORTERM", "NO_COLOR", "VTE_VERSION", "XTERM_VERSION", "TMUX"}) unsetenv(name);
        setenv("TERM", "xterm-256color", 1);
        for (const auto& [name, value] : environment) setenv(name, value, 1);
        std::vector<char*> argv = {const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    return pid;
}

// A play folder with the two game directories and stand-in programs.
inline std::string make_play_folder() {
    char templ[] = "/tmp/kombi-bench-XXXXXX";
    const char* dir = mkdtemp(templ);
    if (!dir) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    const std::string root = dir;
    for (const auto& [game_dir, program] : {std::pair{"dükat", "duekat"}, std::pair{"venda", "venda"}}) {
        const std::string path = root + "/" + game_dir;
        mkdir(path.c_str(), 0755);
        const std::string file = path + "/" + program;
        std::ofstream(file) << "#!/bin/sh\nexit 0\n";
        chmod(file.c_str(), 0755);
    }
    return root;
}

// The program's processor time so far, in nanoseconds, to the scheduler's
// precision (the first field of /proc/<pid>/schedstat).
inline int64_t cpu_ns(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
    int64_t ns = -1;
    in >> ns;
    return ns;
}

// A terminal's side of the primary device-attributes request (CSI c, CSI 0 c):
// the requests are found in the bytes as they are read, across reads, and
// each is answered as xterm answers it, as a VT420 with its usual options.
class AttributesAnswerer {
public:
    static constexpr std::string_view reply = "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c";

    // Takes one byte read from the program; true when it ends a request.
    bool take(char byte) {
        tail_ += byte;
        if (tail_.size() > 4) tail_.erase(0, tail_.size() - 4);
        return tail_.ends_with("\x1b[c") || tail_.ends_with("\x1b[0c");
    }

    // Takes the bytes read and answers each request in them on fd, in order.
    // The number of requests answered.
    int answer(int fd, const char* bytes, std::size_t size) {
        int answered = 0;
        for (std::size_t i = 0; i < size; ++i) {
            if (!take(bytes[i])) continue;
            [[maybe_unused]] const ssize_t n = write(fd, reply.data(), reply.size());
            ++answered;
        }
        return answered;
    }

private:
    std::string tail_;
};

}  // namespace kombi::bench
