// What each terminal documents, checked against its terminfo entry (from
// the terminfo database, through infocmp): a terminal taken to erase has
// ech and bce, one taken to be mute has neither a device-attributes request
// (u9) nor a cursor-position request (u7) in its entry, and one taken to
// answer has them. And what the start asks of each. tmux and screen are
// left out: their entries name fewer capabilities than the multiplexers
// have, and what they do is the family's (terminal_profile_test.cpp).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/vt/terminal_family.h"
#include "platform/vt/terminal_profile.h"

namespace kombi::terminal {
namespace {

// The capability names of TERM's terminfo entry, one a line; empty when the
// database has no such entry.
std::string terminfo_of(const std::string& term) {
    std::string text;
    FILE* pipe = popen(("infocmp -1 '" + term + "' 2>/dev/null").c_str(), "r");
    if (!pipe) return text;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    pclose(pipe);
    return text;
}

bool has(const std::string& entry, const std::string& capability) {
    return entry.find("\t" + capability + ",") != std::string::npos ||
           entry.find("\t" + capability + "=") != std::string::npos;
}

TEST(DocumentedTerminals, AsTheirTerminfoEntriesSay) {
    // Every name of the tables, and the families' usual names.
    const std::vector<std::string> terms = {
        "xterm-256color",
        "xterm",
        "linux",
        "rxvt-unicode-256color",
        "alacritty",
        "foot+base",
        "st-256color",
        "st",
        "konsole-256color",
        "mlterm",
        "putty-256color",
        "mintty",
        "ms-terminal",
        "Eterm",
        "vte-256color",
        "gnome-256color",
        "kitty",
        "xterm-kitty",
        "vt52",
        "sun",
        "cons25",
        "hurd",
        "emacs",
        "9term",
        "dumb",
        "vt100",
        "ansi",
        "cygwin",
    };
    int looked_at = 0;
    for (const std::string& term : terms) {
        const std::string entry = terminfo_of(term);
        if (entry.empty()) continue;  // not in this machine's database
        ++looked_at;
        const DocumentedTerminal documented = documented_terminal(term, family_from_environment(term, ""));
        EXPECT_EQ(documented.erases, has(entry, "ech") && has(entry, "bce")) << term;
        const bool answers = has(entry, "u7") || entry.find("\tu9=\\E[c,") != std::string::npos;
        EXPECT_EQ(documented.mute, !answers) << term;
    }
    if (looked_at < 20) GTEST_SKIP() << "only " << looked_at << " entries (install ncurses-term)";
}

// rxvt's own reference, and urxvt's, list ECH, whatever the older terminfo
// entries (rxvt, rxvt-256color) leave out.
TEST(DocumentedTerminals, RxvtErasesWhereItsEntryOmitsEch) {
    for (const char* term : {"rxvt", "rxvt-256color", "rxvt-unicode"})
        EXPECT_TRUE(documented_terminal(term, TerminalFamily::rxvt).erases) << term;
}

TEST(DocumentedTerminals, WhatTheStartAsks) {
    struct Case {
        Environment env;
        StartQuestions questions;
        bool repeat_presumed;
    };
    const std::vector<Case> cases = {
        // TERM, COLORTERM, NO_COLOR, VTE_VERSION, XTERM_VERSION, ESCDELAY, codeset, TMUX or STY
        {{"xterm-256color", "", "", "", "", "", "", ""}, StartQuestions::all, false},
        // XTERM_VERSION is no reason to skip the probe: a terminal started in an xterm inherits it
        {{"xterm-256color", "", "", "", "XTerm(390)", "", "", ""}, StartQuestions::all, false},
        {{"alacritty", "", "", "", "", "", "", ""}, StartQuestions::all, false},
        {{"foot", "", "", "", "", "", "", ""}, StartQuestions::all, false},
        {{"st-256color", "", "", "", "", "", "", ""}, StartQuestions::all, false},
        {{"wezterm", "", "", "", "", "", "", ""}, StartQuestions::all, false},
        {{"a-terminal-nobody-knows", "", "", "", "", "", "", ""}, StartQuestions::all, false},
        {{"rxvt-unicode-256color", "", "", "", "", "", "", ""}, StartQuestions::all, false},
        {{"tmux-256color", "", "", "", "", "", "", "/tmp/tmux-0/default,1,0"}, StartQuestions::all, false},
        {{"linux", "", "", "", "", "", "", ""}, StartQuestions::attributes, false},
        {{"vt52", "", "", "", "", "", "", ""}, StartQuestions::nothing, false},
        {{"sun-color", "", "", "", "", "", "", ""}, StartQuestions::nothing, false},
        {{"cons25", "", "", "", "", "", "", ""}, StartQuestions::nothing, false},
    };
    for (const Case& c : cases) {
        const TerminalProfile profile = profile_from_environment(c.env);
        EXPECT_EQ(profile.questions, c.questions) << c.env.term << " " << c.env.xterm_version;
        EXPECT_EQ(profile.capabilities.repeat_character, c.repeat_presumed) << c.env.term;
    }
}

}  // namespace
}  // namespace kombi::terminal
