#include "platform/vt/terminal_profile.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace kombi::terminal {

namespace {

bool ends_with(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Terminals without colour, by the name TERM gives them; "vt100" also stands
// for "vt100-am", "vt220-8bit" and the like.
constexpr std::array<std::string_view, 8> colorless_terminals = {
    "dumb", "vt52", "vt100", "vt102", "vt220", "vt320", "vt420", "vt510",
};

// xterm and the terminals that call themselves xterm, and the VTE terminals,
// read xterm's request to change the size in cells (each may refuse it:
// xterm unless its allowWindowOps resource allows it). Inside tmux or screen
// the multiplexer decides the size; the Linux console has no window.
bool takes_size_request(TerminalFamily family) {
    return family == TerminalFamily::xterm || family == TerminalFamily::vte;
}

// Every family in use has DEC special graphics; an unknown one is not
// trusted with it.
bool has_line_drawing(TerminalFamily family) { return family != TerminalFamily::other; }

// xterm itself, which sets XTERM_VERSION, is the one terminal trusted with
// the mode that sends Alt+key as Esc and the key (elsewhere the sequence
// might mean something else). Programs started in an xterm inherit the
// variable, so it counts only where TERM says xterm too and no multiplexer
// stands between: tmux, screen or a VTE terminal started there keep it off,
// and so does tmux whose TERM is set to name xterm. It is a hint and no
// more: whether the terminal repeats (REP) is asked of xterm as of every
// other (repeat_probe.h), since a terminal started from a shell inside an
// xterm inherits the variable too.
bool is_xterm_itself(const Environment& env, TerminalFamily family) {
    return family == TerminalFamily::xterm && !env.xterm_version.empty() && env.multiplexer.empty();
}

}  // namespace

bool terminal_cannot_address(std::string_view term) { return term == "dumb"; }

int escape_delay_from(std::string_view escdelay) {
    constexpr int longest = 10000;
    int ms = 0;
    const auto [end, error] = std::from_chars(escdelay.data(), escdelay.data() + escdelay.size(), ms);
    if (escdelay.empty() || error != std::errc{} || end != escdelay.data() + escdelay.size() || ms < 0 ||
        ms > longest)
        return KeyDecoder::default_escape_delay_ms;
    return ms;
}

bool terminal_lacks_color(std::string_view term) {
    if (term.empty()) return true;
    if (ends_with(term, "-m") || ends_with(term, "-mono")) return true;
    for (std::string_view name : colorless_terminals) {
        if (term == name) return true;
        if (term.starts_with(name) && term[name.size()] == '-') return true;
    }
    return false;
}

TerminalProfile profile_from_environment(const Environment& env) {
    TerminalProfile profile;
    profile.family = family_from_environment(env.term, env.vte_version);
    profile.monochrome = !env.no_color.empty() || terminal_lacks_color(env.term);
    auto& caps = profile.capabilities;
    caps.monochrome = profile.monochrome;
    caps.true_color = !profile.monochrome && (env.colorterm == "truecolor" || env.colorterm == "24bit");
    const DocumentedTerminal documented = documented_terminal(env.term, profile.family);
    caps.erase_characters = documented.erases;
    if (documented.mute)
        profile.questions = StartQuestions::nothing;
    else if (profile.family == TerminalFamily::linux_console)
        profile.questions = StartQuestions::attributes;
    else
        profile.questions = StartQuestions::all;
    profile.alt_prefix_mode = is_xterm_itself(env, profile.family);
    profile.size_request = takes_size_request(profile.family);
    // Every family has one but the Linux console, whose terminal description has none.
    profile.alternate_screen = profile.family != TerminalFamily::linux_console;
    profile.escape_delay_ms = escape_delay_from(env.escdelay);
    profile.charset = env.codeset.empty() ? LocaleCharset::utf8 : charset_from_codeset(env.codeset);
    caps.charset = profile.charset;
    caps.console_cursor = profile.family == TerminalFamily::linux_console;
    caps.line_drawing = profile.charset != LocaleCharset::utf8 && has_line_drawing(profile.family);
    return profile;
}

}  // namespace kombi::terminal
