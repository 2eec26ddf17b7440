// The terminal family from TERM and VTE_VERSION.
#include <gtest/gtest.h>

#include "decoder_harness.h"

namespace kombi::terminal {
namespace {

TEST(TerminalFamily, FromTheEnvironment) {
    struct Case {
        std::string_view term;
        std::string_view vte_version;
        TerminalFamily family;
    };
    const Case cases[] = {
        {"xterm", "", TerminalFamily::xterm},
        {"xterm-256color", "", TerminalFamily::xterm},
        {"xterm-256color", "7600", TerminalFamily::vte},  // VTE calls itself xterm
        {"rxvt-unicode-256color", "", TerminalFamily::rxvt},
        {"rxvt", "", TerminalFamily::rxvt},
        {"linux", "", TerminalFamily::linux_console},
        {"screen", "", TerminalFamily::screen_tmux},
        {"screen-256color", "", TerminalFamily::screen_tmux},
        {"tmux-256color", "", TerminalFamily::screen_tmux},
        // tmux started in a VTE terminal passes VTE_VERSION on; the program talks to tmux
        {"tmux-256color", "7600", TerminalFamily::screen_tmux},
        {"screen", "7600", TerminalFamily::screen_tmux},
        {"vt100", "", TerminalFamily::other},
        {"", "", TerminalFamily::other},
        {"myxterm", "", TerminalFamily::other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.term) + " / " + std::string(c.vte_version));
        EXPECT_EQ(family_from_environment(c.term, c.vte_version), c.family);
    }
}

}  // namespace
}  // namespace kombi::terminal
