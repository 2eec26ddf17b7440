#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "kombi/base/machine.h"

namespace kombi::terminal {

// Keys typed ahead for a program started in this one's place. What this
// program has read from the terminal but not used (keys decoded, bytes not
// yet decoded) would be lost with it: it goes to the started program in a
// memory file that the program inherits, named in the environment with the
// process id it keeps across the start, and the started program's terminal
// machine takes it at its start, before anything from the terminal. Only
// such a file is read: a memory file of that name, sealed against every
// change, no larger than a hand-over, holding only keys there are; the
// variable may name anything. A program started further on (by a script in
// between) finds another process id and closes the file unread, so that it
// goes no further.
struct KeysAhead {
    std::vector<BiosKey> keys;
    std::vector<uint8_t> bytes;

    // The variable that names the memory file: "descriptor:process id".
    static constexpr const char* variable = "KOMBI_KEYS_AHEAD";
    // The most a hand-over holds: more keys than a terminal's input buffer
    // ever holds, and the bytes of one sequence not yet decoded.
    static constexpr std::size_t most_keys = 16384;
    static constexpr std::size_t most_bytes = 4096;

    // Before the start: writes them down, when there are any.
    static void hand_over(const std::deque<BiosKey>& keys, std::span<const uint8_t> bytes);
    // The start failed: the keys stay here, and nothing is handed over.
    static void withdraw();
    // At the start of a program: receives what the program before it
    // handed over, if anything; the memory file is closed and the variable
    // removed.
    static std::optional<KeysAhead> receive();
};

}  // namespace kombi::terminal
