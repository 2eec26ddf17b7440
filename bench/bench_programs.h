// What the benchmarks that run a real program on a pseudo-terminal share: the
// clock, where the programs are, a play folder with the two game
// directories, and the processor time of a running program.
#pragma once

#include <pty.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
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
                               const std::vector<std::pair<const char*, const char*>>& environment,
                               int& master) {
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
        for (const char* name : {"COLORTERM", "NO_COLOR", "VTE_VERSION", "XTERM_VERSION", "TMUX", "STY"})
            unsetenv(name);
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

// A terminal's side of the questions a program asks, for the families the
// benchmarks model: the primary device attributes (CSI c), the cursor style
// (DECRQSS "SP q") and the cursor's place (CSI 6n), each answered as the
// family answers it; the place is kept through what the program prints,
// moves and repeats (REP, CSI n b), with the family's REP: xterm and VTE
// repeat every character, tmux only one of one ASCII byte, the Linux
// console none. The program's bytes are taken as they are read, across
// reads, in UTF-8.
struct Family {
    const char* name;
    std::vector<std::pair<const char*, const char*>> environment;  // besides TERM=xterm-256color
    std::string_view attributes;                                   // the answer to CSI c; empty: none
    std::string_view cursor_style;  // the answer to the cursor-style request; empty: none
    bool reports_position = false;  // answers CSI 6n
    enum class Repeats : uint8_t { any, ascii, none } repeats = Repeats::none;
};

inline const std::vector<Family>& families() {
    static const std::vector<Family> all = {
        {"xterm",
         {},
         "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c",
         "\x1bP1$r2 q\x1b\\",
         true,
         Family::Repeats::any},
        {"tmux",
         {{"TERM", "tmux-256color"}, {"TMUX", "/tmp/tmux-0/default,1,0"}},
         "\x1b[?1;2c",
         "",
         true,
         Family::Repeats::ascii},
        {"VTE", {{"VTE_VERSION", "7006"}}, "\x1b[?65;1;9c", "\x1bP1$r2 q\x1b\\", true, Family::Repeats::any},
        {"Linux console", {{"TERM", "linux"}}, "\x1b[?6c", "", true, Family::Repeats::none},
        // urxvt: its terminfo entry's answer (u8), no cursor-style answer, no rep
        {"rxvt-unicode", {{"TERM", "rxvt-unicode-256color"}}, "\x1b[?1;2c", "", true, Family::Repeats::none},
        // alacritty answers as a VT102; its entry has ech, bce and rep
        {"alacritty", {{"TERM", "alacritty"}}, "\x1b[?6c", "", true, Family::Repeats::any},
        // foot answers as a VT220 with its options, and the cursor style
        {"foot", {{"TERM", "foot"}}, "\x1b[?62;4;22c", "\x1bP1$r2 q\x1b\\", true, Family::Repeats::any},
        // kitty: ech and rep, no bce
        {"kitty", {{"TERM", "xterm-kitty"}}, "\x1b[?62;c", "\x1bP1$r2 q\x1b\\", true, Family::Repeats::any},
        // st answers as a VT102 and repeats (its source), ech and bce
        {"st", {{"TERM", "st-256color"}}, "\x1b[?6c", "", true, Family::Repeats::any},
        {"unknown, answers (TERM=zterm)",
         {{"TERM", "zterm"}},
         "\x1b[?62;22c",
         "",
         true,
         Family::Repeats::any},
        {"unknown, mute (TERM=ansi)", {{"TERM", "ansi"}}, "", "", false, Family::Repeats::none},
    };
    return all;
}

// An xterm-like family that answers but does not repeat: a terminal of the
// xterm family without REP.
inline Family without_repeat(Family family) {
    family.name = "xterm, no REP";
    family.repeats = Family::Repeats::none;
    return family;
}

class TerminalModel {
public:
    explicit TerminalModel(Family family) : family_(std::move(family)) {}

    // Takes bytes the program wrote; appends to replies what the terminal
    // answers to them. The number of device-attributes requests among them.
    int take(const char* bytes, std::size_t size, std::string& replies) {
        int requests = 0;
        for (std::size_t i = 0; i < size; ++i)
            requests += take(static_cast<unsigned char>(bytes[i]), replies);
        return requests;
    }

    const Family& family() const { return family_; }

private:
    enum class State : uint8_t { ground, escape, csi, string, string_escape, designate };

    int take(unsigned char b, std::string& replies) {
        switch (state_) {
            case State::ground:
                if (b == 0x1B) {
                    state_ = State::escape;
                } else if (b == '\r') {
                    col_ = 1;
                    last_ = 0;
                } else if (b == '\n') {
                    ++row_;
                    last_ = 0;
                } else if (b == '\b') {
                    col_ = col_ > 1 ? col_ - 1 : 1;
                    last_ = 0;
                } else if (b >= 0x20 && (b < 0x80 || b >= 0xC0)) {  // a character starts
                    last_ = b < 0x80 ? 1 : 2;
                    col_ = col_ < 80 ? col_ + 1 : 80;
                }
                return 0;
            case State::escape:
                if (b != '[') last_ = 0;  // a control sequence decides for itself (REP keeps it)
                if (b == '[') {
                    state_ = State::csi;
                    sequence_.clear();
                } else if (b == 'P') {
                    state_ = State::string;
                    sequence_.clear();
                } else if (b == '(' || b == ')') {
                    state_ = State::designate;
                } else {
                    if (b == 'D') ++row_;
                    state_ = State::ground;
                }
                return 0;
            case State::designate: state_ = State::ground; return 0;
            case State::string:
                if (b == 0x1B)
                    state_ = State::string_escape;
                else
                    sequence_ += static_cast<char>(b);
                return 0;
            case State::string_escape:
                state_ = State::ground;
                if (sequence_ == "$q q") replies += family_.cursor_style;
                return 0;
            case State::csi:
                if (b < 0x40 || b > 0x7E) {
                    sequence_ += static_cast<char>(b);
                    return 0;
                }
                state_ = State::ground;
                return control(static_cast<char>(b), replies);
        }
        return 0;
    }

    int number(std::size_t index, int fallback) const {
        std::size_t at = 0;
        for (std::size_t k = 0; k < index; ++k) {
            at = sequence_.find(';', at);
            if (at == std::string::npos) return fallback;
            ++at;
        }
        const int n = std::atoi(sequence_.c_str() + at);
        return n > 0 ? n : fallback;
    }

    int control(char final, std::string& replies) {
        const int was_last = last_;
        last_ = 0;
        if (final == 'c' && (sequence_.empty() || sequence_ == "0")) {
            replies += family_.attributes;
            return 1;
        }
        if (final == 'n' && sequence_ == "6" && family_.reports_position)
            replies += "\x1b[" + std::to_string(row_) + ";" + std::to_string(col_) + "R";
        if (final == 'H') {
            row_ = number(0, 1);
            col_ = number(1, 1);
        }
        if (final == 'G') col_ = number(0, 1);
        if (final == 'C') col_ = std::min(80, col_ + number(0, 1));
        if (final == 'b' && was_last != 0) {
            const bool repeats = family_.repeats == Family::Repeats::any ||
                                 (family_.repeats == Family::Repeats::ascii && was_last == 1);
            if (repeats) col_ = std::min(80, col_ + number(0, 1));
            last_ = was_last;
        }
        return 0;
    }

    Family family_;
    State state_ = State::ground;
    std::string sequence_;
    int row_ = 1;
    int col_ = 1;
    int last_ = 0;  // the last thing was a printed character: 1 of one ASCII byte, 2 beyond
};

}  // namespace kombi::bench
