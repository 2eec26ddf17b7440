/*
 * Builds the byte strings that change the terminal's modes by walking one table: forwards for the
 * set bytes, backwards for the reset bytes, so that the mode set first is given back last. Nothing
 * is sent or remembered here, so each result depends on the arguments alone.
 */
#include "platform/vt/terminal_modes.h"

namespace kombi::terminal {

namespace {

// The modes asked for that are set on taking the terminal.
bool set_on_take(const TerminalMode& mode, bool alt_prefix_mode, bool alternate_screen) {
    switch (mode.when) {
        case TerminalMode::Set::on_take: return true;
        case TerminalMode::Set::on_take_with_alternate_screen: return alternate_screen;
        case TerminalMode::Set::on_take_with_alt_prefix: return alt_prefix_mode;
        case TerminalMode::Set::with_mouse:
        case TerminalMode::Set::by_frames: return false;
    }
    return false;
}

bool given_back(const TerminalMode& mode, bool alt_prefix_mode, bool alternate_screen) {
    // A saved setting exists only where the mode was set; the alternate
    // screen is left only where asked.
    switch (mode.when) {
        case TerminalMode::Set::on_take_with_alternate_screen: return alternate_screen;
        case TerminalMode::Set::on_take_with_alt_prefix: return alt_prefix_mode;
        // Mouse and frame modes are reset even if they were never set, since no record tells which
        // are on.
        default: return true;
    }
}

}  // namespace

// With both arguments false only the bracketed paste is set.
std::string modes_entry(bool alt_prefix_mode, bool alternate_screen) {
    std::string bytes;
    for (const TerminalMode& mode : terminal_modes)
        if (set_on_take(mode, alt_prefix_mode, alternate_screen)) bytes += mode.set;
    return bytes;
}

std::string modes_mouse_on() {
    std::string bytes;
    for (const TerminalMode& mode : terminal_modes)
        if (mode.when == TerminalMode::Set::with_mouse) bytes += mode.set;
    return bytes;
}

// Resets in the order 1006, 1002, 1000, the reverse of modes_mouse_on.
std::string modes_mouse_off() {
    std::string bytes;
    for (auto mode = terminal_modes.rbegin(); mode != terminal_modes.rend(); ++mode)
        if (mode->when == TerminalMode::Set::with_mouse) bytes += mode->reset;
    return bytes;
}

// With both arguments true the bytes begin with the Alt setting's restore and end by leaving the
// alternate screen, after every other reset.
std::string modes_restore(bool alt_prefix_mode, bool alternate_screen) {
    std::string bytes;
    for (auto mode = terminal_modes.rbegin(); mode != terminal_modes.rend(); ++mode)
        if (given_back(*mode, alt_prefix_mode, alternate_screen)) bytes += mode->reset;
    return bytes;
}

}  // namespace kombi::terminal
