// What a program under test wrote to its pseudo-terminal: everything the
// master side can read until the terminal has been quiet for quiet_ms.
#pragma once

#include <poll.h>
#include <unistd.h>

#include <string>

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

}  // namespace kombi::terminal
