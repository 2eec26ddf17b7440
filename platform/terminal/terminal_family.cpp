// Which family a terminal belongs to, from what its environment says.
#include "platform/terminal/terminal_family.h"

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

}  // namespace kombi::terminal
