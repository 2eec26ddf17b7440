// Which family a terminal belongs to, and what it documents, from what its
// environment says.
#include "platform/vt/terminal_family.h"

#include <array>

namespace kombi::terminal {

namespace {

struct NamedFamily {
    std::string_view prefix;
    TerminalFamily family;
};

// By the beginning of TERM ("xterm-256color", "rxvt-unicode", "linux-16color").
constexpr std::array<NamedFamily, 5> families_by_name = {{
    {"screen", TerminalFamily::screen_tmux},
    {"tmux", TerminalFamily::screen_tmux},
    {"rxvt", TerminalFamily::rxvt},
    {"linux", TerminalFamily::linux_console},
    {"xterm", TerminalFamily::xterm},
}};

TerminalFamily family_by_name(std::string_view term) {
    for (const NamedFamily& named : families_by_name)
        if (term.starts_with(named.prefix)) return named.family;
    return TerminalFamily::other;
}

struct NamedTerminal {
    std::string_view name;
    DocumentedTerminal documented;
};

constexpr DocumentedTerminal erases{true, false};
constexpr DocumentedTerminal no_erase{false, false};
constexpr DocumentedTerminal mute{false, true};
constexpr DocumentedTerminal mute_erases{true, true};

// Terminals by name, as their terminfo entries (and references) describe
// them; a name stands for its variants too ("st-256color", "foot-direct",
// "putty+fnkeys"). Looked at before the family, so that a terminal calling
// itself xterm-something can differ from xterm.
constexpr std::array<NamedTerminal, 20> terminals_by_name = {{
    // ech with bce (and rep, which is asked about anyway)
    {"alacritty", erases},
    {"foot", erases},
    {"st", erases},
    {"konsole", erases},
    {"mlterm", erases},
    {"putty", erases},
    {"mintty", erases},
    {"ms-terminal", erases},
    {"Eterm", erases},
    {"vte", erases},
    {"gnome", erases},
    // kitty: ech and rep, but no bce (an erase leaves the default background)
    {"xterm-kitty", no_erase},
    {"kitty", no_erase},
    // neither device attributes nor a cursor report in their entries: the
    // VT52 (which would print a CSI), the Sun and FreeBSD consoles, the Hurd
    // console, Emacs' terminal and Plan 9's, and a terminal without cursor
    // addressing
    {"dumb", mute},
    {"vt52", mute},
    {"9term", mute},
    {"sun", mute},
    {"cons25", mute_erases},
    {"hurd", mute_erases},
    {"emacs", mute},
}};

// term is name, or name with a variant after '-' or '+'.
bool names(std::string_view term, std::string_view name) {
    if (!term.starts_with(name)) return false;
    return term.size() == name.size() || term[name.size()] == '-' || term[name.size()] == '+';
}

// Every xterm-like terminal in use, VTE, rxvt (its reference and urxvt's
// list ECH), the Linux console, tmux and screen erase with ECH in the
// current background.
bool family_erases(TerminalFamily family) { return family != TerminalFamily::other; }

}  // namespace

// VTE terminals call themselves xterm and are known by VTE_VERSION instead.
// tmux and screen stand between the program and the terminal they run in and
// pass its environment on, VTE_VERSION included: their own name comes first.
TerminalFamily family_from_environment(std::string_view term, std::string_view vte_version) {
    const TerminalFamily by_name = family_by_name(term);
    if (by_name == TerminalFamily::screen_tmux) return by_name;
    if (!vte_version.empty()) return TerminalFamily::vte;
    return by_name;
}

DocumentedTerminal documented_terminal(std::string_view term, TerminalFamily family) {
    // tmux and screen answer for themselves, whatever runs outside; VTE
    // answers as VTE whatever TERM says.
    if (family == TerminalFamily::screen_tmux || family == TerminalFamily::vte) return erases;
    for (const NamedTerminal& named : terminals_by_name)
        if (names(term, named.name)) return named.documented;
    return {family_erases(family), false};
}

}  // namespace kombi::terminal
