// What the machine makes of the environment it runs in.
#include "platform/vt/terminal_profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/terminal_guard.h"
#include "platform/vt/terminal_output.h"

namespace kombi::terminal {
namespace {

TEST(TerminalProfile, ColorlessTerminalsByName) {
    struct Case {
        std::string term;
        bool colorless;
    };
    const std::vector<Case> cases = {
        {"", true},
        {"dumb", true},
        {"vt100", true},
        {"vt220", true},
        {"vt100-am", true},
        {"vt220-8bit", true},
        {"xterm-mono", true},
        {"linux-m", true},
        {"xterm-256color", false},
        {"xterm", false},
        {"linux", false},
        {"screen", false},
        {"tmux-256color", false},
        {"vt100ish", false},
        {"rxvt-unicode-256color", false},
    };
    for (const Case& c : cases) EXPECT_EQ(terminal_lacks_color(c.term), c.colorless) << "TERM=" << c.term;
}

TEST(TerminalProfile, DisplayTypeAndWhatThePresenterMayUse) {
    struct Case {
        Environment env;
        bool monochrome, true_color, erase, alt_prefix;
    };
    const std::vector<Case> cases = {
        // TERM, COLORTERM, NO_COLOR, VTE_VERSION, XTERM_VERSION, ESCDELAY, codeset, TMUX or STY
        {{"xterm-256color", "", "", "", "", "", "", ""}, false, false, true, false},
        {{"xterm-256color", "truecolor", "", "", "", "", "", ""}, false, true, true, false},
        {{"xterm-256color", "24bit", "", "", "", "", "", ""}, false, true, true, false},
        {{"xterm-256color", "yes", "", "", "", "", "", ""}, false, false, true, false},
        {{"xterm-256color", "truecolor", "1", "", "", "", "", ""}, true, false, true, false},
        {{"xterm-256color", "", "", "", "XTerm(390)", "", "", ""}, false, false, true, true},
        // XTERM_VERSION inherited by tmux, screen or a VTE terminal started in an xterm
        {{"tmux-256color", "", "", "", "XTerm(390)", "", "", ""}, false, false, true, false},
        {{"screen-256color", "", "", "", "XTerm(390)", "", "", ""}, false, false, true, false},
        {{"xterm-256color", "", "", "7600", "XTerm(390)", "", "", ""}, false, false, true, false},
        // tmux or screen started in an xterm, TERM set to name xterm there
        {{"xterm-256color", "", "", "", "XTerm(390)", "", "", "/tmp/tmux-0/default,4242,0"},
         false,
         false,
         true,
         false},
        {{"xterm", "", "", "", "XTerm(390)", "", "", "4243.pts-1.host"}, false, false, true, false},
        {{"xterm-256color", "truecolor", "", "7600", "", "", "", ""}, false, true, true, false},
        {{"tmux-256color", "", "", "", "", "", "", ""}, false, false, true, false},
        {{"screen", "", "", "", "", "", "", ""}, false, false, true, false},
        {{"linux", "", "", "", "", "", "", ""}, false, false, true, false},
        {{"vt220", "", "", "", "", "", "", ""}, true, false, false, false},
        {{"", "", "", "", "", "", "", ""}, true, false, false, false},
        {{"xterm", "", "", "", "", "", "", ""}, false, false, true, false},
    };
    for (const Case& c : cases) {
        const TerminalProfile profile = profile_from_environment(c.env);
        const std::string where = "TERM=" + c.env.term + " COLORTERM=" + c.env.colorterm +
                                  " NO_COLOR=" + c.env.no_color + " XTERM_VERSION=" + c.env.xterm_version;
        EXPECT_EQ(profile.monochrome, c.monochrome) << where;
        EXPECT_EQ(profile.capabilities.monochrome, c.monochrome) << where;
        EXPECT_EQ(profile.capabilities.true_color, c.true_color) << where;
        EXPECT_EQ(profile.capabilities.erase_characters, c.erase) << where;
        // REP is asked of every terminal, xterm itself included.
        EXPECT_FALSE(profile.capabilities.repeat_character) << where;
        // xterm itself is asked for Alt as an Esc prefix.
        EXPECT_EQ(profile.alt_prefix_mode, c.alt_prefix) << where;
    }
}

// The message says what is needed, how to get it and the way out.
// The message says what is needed, how to get it and the way out, in lines
// that the terminal shows whole, broken between words.
TEST(TerminalProfile, SizeMessageNamesTheSizesHowToGrowAndTheWayOut) {
    for (int columns : {79, 70, 40, 12}) {
        const std::string text = size_message("kombi", columns, 20);
        std::string joined;
        std::size_t at = 0;
        for (;;) {
            const std::size_t end = text.find("\r\n", at);
            const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
            EXPECT_LE(line.size(), static_cast<std::size_t>(columns)) << line;
            EXPECT_FALSE(line.starts_with(' ') || line.ends_with(' ')) << "'" << line << "'";
            joined += (joined.empty() ? "" : " ") + line;
            if (end == std::string::npos) break;
            at = end + 2;
        }
        const std::string size = std::to_string(columns) + " x 20";
        for (std::string part :
             {"kombi needs a terminal of at least 80 x 24; this one is " + size,
              std::string("make it larger"), std::string("Esc or Ctrl+C ends kombi here.")})
            EXPECT_NE(joined.find(part), std::string::npos) << part << " in: " << joined;
    }
    // A word longer than the line is broken where the line ends.
    EXPECT_EQ(size_message("kombi", 3, 1).substr(0, 12), "kom\r\nbi\r\nnee");
}

// Whatever the program did to the terminal is undone. The cursor's shape is
// touched only once the program has set one: then the family's default comes
// back, the Linux console's in its own sequence, which it understands.
TEST(TerminalProfile, RestoreSequenceUndoesEveryModeTheMachineSets) {
    for (TerminalFamily family : {TerminalFamily::xterm, TerminalFamily::linux_console}) {
        for (bool shape_changed : {false, true}) {
            const std::string bytes = TerminalGuard::restore_sequence(family, false, shape_changed);
            const std::string where = ::testing::PrintToString(bytes);
            for (std::string_view part :
                 {"\x1b[0m", "\x1b[?1000l", "\x1b[?1002l", "\x1b[?1006l", "\x1b[?25h", "\x1b(B"})
                EXPECT_NE(bytes.find(part), std::string::npos) << ::testing::PrintToString(std::string(part));
            const bool console = family == TerminalFamily::linux_console;
            EXPECT_EQ(bytes.find("\x1b[0 q") != std::string::npos, shape_changed && !console) << where;
            EXPECT_EQ(bytes.find("\x1b[?0c") != std::string::npos, shape_changed && console) << where;
            EXPECT_TRUE(bytes.ends_with("\x1b[25;1H\r\n")) << where;
        }
    }
}

TEST(TerminalProfile, EscapeDelayFromEscdelay) {
    struct Case {
        const char* escdelay;
        int ms;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"", 25}, {"100", 100}, {"0", 0}, {"1000", 1000}, {"10000", 10000}, {"10001", 25},
        {"-5", 25}, {"abc", 25}, {"50ms", 25}, {" 50", 25},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(escape_delay_from(c.escdelay), c.ms) << "ESCDELAY=" << c.escdelay;
        Environment env{"xterm", "", "", "", "", c.escdelay, "UTF-8", ""};
        EXPECT_EQ(profile_from_environment(env).escape_delay_ms, c.ms) << "ESCDELAY=" << c.escdelay;
    }
}

TEST(TerminalProfile, CharacterSetOfTheLocale) {
    struct Case {
        const char* codeset;
        LocaleCharset charset;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"UTF-8", LocaleCharset::utf8},         {"utf8", LocaleCharset::utf8},
        {"ISO-8859-1", LocaleCharset::latin1},  {"ISO8859-1", LocaleCharset::latin1},
        {"ISO-8859-15", LocaleCharset::latin9}, {"iso885915", LocaleCharset::latin9},
        {"ANSI_X3.4-1968", LocaleCharset::ascii}, {"KOI8-R", LocaleCharset::ascii},
        {"", LocaleCharset::utf8},  // not known: as before, UTF-8
    };
    // clang-format on
    for (const Case& c : cases) {
        Environment env{"xterm", "", "", "", "", "", c.codeset, ""};
        EXPECT_EQ(profile_from_environment(env).charset, c.charset) << "codeset " << c.codeset;
    }
}

// The terminals that read xterm's request to change the size are asked to
// grow; inside tmux or screen the multiplexer decides, and the console and
// terminals nobody knows are not asked.
TEST(TerminalProfile, WhoIsAskedToGrow) {
    struct Case {
        Environment env;
        bool asked;
    };
    const std::vector<Case> cases = {
        {{"xterm-256color", "", "", "", "XTerm(390)", "", "", ""}, true},
        {{"xterm-256color", "", "", "", "", "", "", ""}, true},
        {{"xterm-256color", "", "", "7600", "XTerm(390)", "", "", ""}, true},
        {{"tmux-256color", "", "", "", "XTerm(390)", "", "", ""}, false},
        {{"screen", "", "", "", "", "", "", ""}, false},
        {{"linux", "", "", "", "", "", "", ""}, false},
        {{"ansi", "", "", "", "", "", "", ""}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(profile_from_environment(c.env).size_request, c.asked) << "TERM=" << c.env.term;
}

TEST(TerminalProfile, OnlyTheLinuxConsoleGetsItsOwnCursorType) {
    EXPECT_TRUE(profile_from_environment({"linux", "", "", "", "", "", "", ""}).capabilities.console_cursor);
    for (const char* term : {"xterm-256color", "tmux-256color", "rxvt-unicode", "screen", "ansi"})
        EXPECT_FALSE(profile_from_environment({term, "", "", "", "", "", "", ""}).capabilities.console_cursor)
            << term;
}

TEST(TerminalProfile, ADumbTerminalCannotShowTheScreen) {
    EXPECT_TRUE(terminal_cannot_address("dumb"));
    for (const char* term : {"xterm", "linux", "vt100", "tmux-256color", "dumb-ish"})
        EXPECT_FALSE(terminal_cannot_address(term)) << term;
}

}  // namespace
}  // namespace kombi::terminal
