// Every mode the terminal machine changes in the terminal, in one table: the
// bytes that set it and the bytes that give the user's back. The sequences
// that take the terminal and those that give it back are both made from this
// table, so that a mode the machine turns on is turned off again on every
// way out (an end, a signal, a crash, a suspension, a program start).
//
// The cursor's shape is the one change not in the table: what gives it back
// is the shape the terminal reported at start, or its family's default
// (cursor_style.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kombi::terminal {

struct TerminalMode {
    // When the machine sets the mode: when it takes the terminal (always,
    // only where the terminal has an alternate screen, or only where the Alt
    // mode is asked for), when the program turns the mouse on, or with the
    // pictures it draws.
    enum class Set : uint8_t {
        on_take,
        on_take_with_alternate_screen,
        on_take_with_alt_prefix,
        with_mouse,
        by_frames
    };
    std::string_view name;
    Set when;
    std::string_view set;    // empty where the pictures set it as they go
    std::string_view reset;  // the user's setting back
};

// In the order they are set; they are given back in the opposite order.
inline constexpr std::array<TerminalMode, 9> terminal_modes = {{
    // The program draws on a screen of its own; the shell's screen, and its
    // cursor, come back as they were. Set first and given back last: kept
    // while one program hands the terminal over to the next, and given back
    // before the words of an error, which then stay on the shell's screen.
    {"alternate screen", TerminalMode::Set::on_take_with_alternate_screen, "\x1b[?1049h", "\x1b[?1049l"},
    {"cursor hidden", TerminalMode::Set::by_frames, "\x1b[?25l", "\x1b[?25h"},
    {"line-drawing character set", TerminalMode::Set::by_frames, "\x1b(0", "\x1b(B"},
    {"mouse buttons", TerminalMode::Set::with_mouse, "\x1b[?1000h", "\x1b[?1000l"},
    {"mouse motion", TerminalMode::Set::with_mouse, "\x1b[?1002h", "\x1b[?1002l"},
    {"mouse reports in SGR form", TerminalMode::Set::with_mouse, "\x1b[?1006h", "\x1b[?1006l"},
    {"default colors", TerminalMode::Set::by_frames, "", "\x1b[0m"},
    // A paste comes between marks, so that it cannot pass for keys.
    {"bracketed paste", TerminalMode::Set::on_take, "\x1b[?2004h", "\x1b[?2004l"},
    // Alt+key as Esc and the key: the user's setting is saved first, and
    // that saved setting is put back.
    {"Alt as an Esc prefix", TerminalMode::Set::on_take_with_alt_prefix, "\x1b[?1036s\x1b[?1036h",
     "\x1b[?1036r"},
}};

// The bytes that take the terminal: the modes set on taking it (the
// alternate screen only where asked: the terminal has one and does not show
// it yet).
std::string modes_entry(bool alt_prefix_mode, bool alternate_screen = false);
// The bytes that turn the mouse reports on, and those that turn them off
// again (for a machine that gives the terminal back only at its very end,
// as the page does between programs).
std::string modes_mouse_on();
std::string modes_mouse_off();
// The bytes that give every mode back (the cursor's shape aside), whatever
// the program did meanwhile; the alternate screen only where asked (it is
// shown and the terminal is given back for good, or for a suspension).
std::string modes_restore(bool alt_prefix_mode, bool alternate_screen = false);

}  // namespace kombi::terminal
