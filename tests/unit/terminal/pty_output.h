// What a program under test wrote to its pseudo-terminal: everything the
// master side can read until the terminal has been quiet for quiet_ms.
#pragma once

#include <poll.h>
#include <unistd.h>

#include <string>
#include <string_view>

namespace kombi::terminal {

inline std::string read_until_quiet(int master, int quiet_ms) {
    std::string bytes;
    char buffer[4096];
    pollfd p{master, POLLIN, 0};
    while (poll(&p, 1, quiet_ms) > 0) {
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

// Reads what the program sends into transcript until the part read now holds
// the pattern (or ten seconds passed), and returns that part.
inline std::string read_until_seen(int master, std::string& transcript, std::string_view pattern) {
    const std::size_t from = transcript.size();
    char buffer[4096];
    for (int i = 0; i < 1000 && transcript.find(pattern, from) == std::string::npos; ++i) {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, 10) <= 0) continue;
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        transcript.append(buffer, static_cast<std::size_t>(n));
    }
    return transcript.substr(from);
}

}  // namespace kombi::terminal
