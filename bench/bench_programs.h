// What the benchmarks that run a real program on a pseudo-terminal share: the
// clock, where the programs are, a play folder with the two game
// directories, and the processor time of a running program.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <utility>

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

}  // namespace kombi::bench
