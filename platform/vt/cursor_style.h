// The user's text cursor: its shape and blinking as the terminal had them
// before the program ran, so that they can be given back.
//
// xterm answers a request for its cursor style (DECRQSS with "SP q") with the
// DECSCUSR parameter in force: 1 or 0 a blinking block, 2 a steady block, 3 a
// blinking underline, 4 a steady underline, 5 a blinking bar, 6 a steady bar.
// Where no answer comes, each family has its own way back: the Linux console
// its cursor-type sequence, the others DECSCUSR 0, which VTE, tmux, screen and
// most newer terminals take for the user's configured cursor.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/vt/terminal_family.h"

namespace kombi::terminal {

// The request for the cursor style.
inline constexpr std::string_view cursor_style_request = "\x1bP$q q\x1b\\";

// The DECSCUSR parameter in a reply found in bytes (DCS 1 $ r Ps SP q ST), if
// a valid one is there.
std::optional<int> cursor_style_in_reply(std::string_view bytes);

// The bytes that give the cursor back: the reported style where there is one,
// the family's default otherwise.
std::string cursor_restore_for(int reported_style);
std::string default_cursor_restore(TerminalFamily family);

}  // namespace kombi::terminal
