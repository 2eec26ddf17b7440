#pragma once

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
// machine takes it at its start, before anything from the terminal. A
// program started further on (by a script in between) finds another process
// id and leaves it alone.
struct KeysAhead {
    std::vector<BiosKey> keys;
    std::vector<uint8_t> bytes;

    // The variable that names the memory file: "descriptor:process id".
    static constexpr const char* variable = "KOMBI_KEYS_AHEAD";

    // Before the start: writes them down, when there are any.
    static void hand_over(const std::deque<BiosKey>& keys, std::span<const uint8_t> bytes);
    // The start failed: the keys stay here, and nothing is handed over.
    static void withdraw();
    // At the start of a program: what the program before it handed over, if
    // anything; the memory file is closed and the variable removed.
    static std::optional<KeysAhead> take();
};

}  // namespace kombi::terminal
