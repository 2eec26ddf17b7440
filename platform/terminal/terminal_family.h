// The terminal families whose keys and sequences differ, and how the
// environment names them.
#pragma once

#include <cstdint>
#include <string_view>

namespace kombi::terminal {

// Where terminals disagree (F11/F12 against Shift+F1/F2, Home/End forms, the
// cursor shape's sequence), the family decides.
enum class TerminalFamily : uint8_t { xterm, vte, rxvt, linux_console, screen_tmux, other };

// The family from the environment: TERM, and VTE_VERSION where set (VTE
// terminals call themselves xterm-256color). Empty strings mean unset.
TerminalFamily family_from_environment(std::string_view term, std::string_view vte_version);

}  // namespace kombi::terminal
