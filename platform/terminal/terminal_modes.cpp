/*
 * Builds the byte strings that set and reset terminal modes, all from the one table
 * terminal_modes. Setting walks the table forwards and resetting walks it backwards, so the mode
 * set last is undone first. The functions only return bytes; sending them is left to the caller.
 */
#include "platform/terminal/terminal_modes.h"

namespace kombi::terminal {

namespace {

// Modes set with the mouse count as given back too, so modes_restore resets them without being
// told whether the mouse is on.
bool given_back(const TerminalMode& mode, bool alt_prefix_mode) {
    // A saved setting exists only where the mode was set.
    return mode.when != TerminalMode::Set::on_take_with_alt_prefix || alt_prefix_mode;
}

}  // namespace

std::string modes_take(bool alt_prefix_mode) {
    std::string bytes;
    for (const TerminalMode& mode : terminal_modes) {
        if (mode.when == TerminalMode::Set::on_take ||
            (mode.when == TerminalMode::Set::on_take_with_alt_prefix && alt_prefix_mode))
            bytes += mode.set;
    }
    return bytes;
}

std::string modes_mouse_on() {
    std::string bytes;
    for (const TerminalMode& mode : terminal_modes)
        if (mode.when == TerminalMode::Set::with_mouse) bytes += mode.set;
    return bytes;
}

std::string modes_mouse_off() {
    std::string bytes;
    for (auto mode = terminal_modes.rbegin(); mode != terminal_modes.rend(); ++mode)
        if (mode->when == TerminalMode::Set::with_mouse) bytes += mode->reset;
    return bytes;
}

std::string modes_restore(bool alt_prefix_mode) {
    std::string bytes;
    for (auto mode = terminal_modes.rbegin(); mode != terminal_modes.rend(); ++mode)
        if (given_back(*mode, alt_prefix_mode)) bytes += mode->reset;
    return bytes;
}

}  // namespace kombi::terminal
