// What the machine makes of the terminal it runs in, decided from the
// environment alone (no terminal database, no queries): the display type the
// emulated PC reports, what the presenter may use, the shape of the text
// cursor, how long a lone Esc waits, and the character set of the locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/vt/key_decoder.h"
#include "platform/vt/locale_charset.h"
#include "platform/vt/presenter.h"
#include "platform/vt/terminal_family.h"

namespace kombi::terminal {

// The environment variables the machine looks at; empty means unset.
struct Environment {
    std::string term;
    std::string colorterm;
    std::string no_color;
    std::string vte_version;
    std::string xterm_version;
    std::string escdelay;     // ESCDELAY: milliseconds a lone Esc waits
    std::string codeset;      // the locale's character set, as nl_langinfo(CODESET) names it
    std::string multiplexer;  // TMUX, or else STY: set inside tmux or screen, whatever TERM says

    static Environment from_process();
};

// What the terminal is asked at start.
enum class StartQuestions : uint8_t {
    nothing,     // it documents no answers (and might show a question)
    attributes,  // device attributes alone: the Linux console, which has no REP
                 // and would print the cursor-style request
    all,         // the cursor style, the repeat probe and device attributes
};

struct TerminalProfile {
    TerminalFamily family = TerminalFamily::other;
    StartQuestions questions = StartQuestions::all;
    bool monochrome = false;  // the PC reports a monochrome display (mode 7)
    TerminalCapabilities capabilities{};
    // Alt+key arrives as the eighth bit unless the terminal is asked for an
    // Esc prefix; only xterm itself is asked.
    bool alt_prefix_mode = false;
    int escape_delay_ms = KeyDecoder::default_escape_delay_ms;
    LocaleCharset charset = LocaleCharset::utf8;
    // The terminal reads a request to change its size in cells.
    bool size_request = false;
    // The terminal has an alternate screen (mode 1049) for the program.
    bool alternate_screen = false;
};

// TERM names a terminal without cursor addressing: nothing can be shown.
bool terminal_cannot_address(std::string_view term);

// ESCDELAY as a number of milliseconds; the default where it is unset or not
// a number from 0 to 10000.
int escape_delay_from(std::string_view escdelay);

// No colour when NO_COLOR is set to anything, or when the terminal's name says
// it has none (dumb, the DEC text terminals, the "-m" and "-mono" entries).
bool terminal_lacks_color(std::string_view term);

TerminalProfile profile_from_environment(const Environment& env);

}  // namespace kombi::terminal
