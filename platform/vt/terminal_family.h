// The terminal families whose keys and sequences differ, how the
// environment names them, and what each terminal's own documentation (its
// control-sequence reference, its terminfo entry) says it does.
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

// What the terminal documents, by its name and family.
struct DocumentedTerminal {
    // ECH (CSI n X), erasing in the current background colour (terminfo's
    // ech and bce).
    bool erases = false;
    // Answers nothing at all: no device attributes (CSI c), no cursor
    // position report (CSI 6n). Such a terminal is asked nothing, since it
    // might show the question.
    bool mute = false;
    bool operator==(const DocumentedTerminal&) const = default;
};

// Every name not known to be mute is taken as one that answers: it is
// asked, and waited for a bounded time only.
DocumentedTerminal documented_terminal(std::string_view term, TerminalFamily family);

}  // namespace kombi::terminal
