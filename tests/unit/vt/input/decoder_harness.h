// What the key decoder tests share: feeding bytes in one piece or split,
// short names for the expected events, and readable failure messages.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vt/key_decoder.h"

namespace kombi {
void PrintTo(const BiosKey& key, std::ostream* os);
}

namespace kombi::terminal {

void PrintTo(const InputEvent& event, std::ostream* os);
void PrintTo(TerminalFamily family, std::ostream* os);

using Events = std::vector<InputEvent>;

// clang-format off
inline constexpr std::array<TerminalFamily, 6> all_families = {
    TerminalFamily::xterm, TerminalFamily::vte, TerminalFamily::rxvt,
    TerminalFamily::linux_console, TerminalFamily::screen_tmux, TerminalFamily::other,
};
// clang-format on

inline InputEvent key(BiosKey k, bool pasted = false) { return {InputEvent::Kind::key, k, {}, pasted}; }
inline InputEvent character(uint8_t code, bool pasted = false) {
    return key(BiosKey::character(code), pasted);
}
inline InputEvent extended(uint8_t code) { return key(BiosKey::extended(code)); }
inline InputEvent mouse(int16_t buttons, int16_t col, int16_t row, int16_t wheel = 0) {
    return {InputEvent::Kind::mouse, {}, {buttons, col, row, wheel}};
}

// The same keys, typed by a paste.
inline Events pasted(Events events) {
    for (InputEvent& event : events) event.pasted = event.kind == InputEvent::Kind::key;
    return events;
}

// The bytes with control and high bytes written as <1B> and the like.
std::string shown(std::string_view bytes);

// One read; what the decoder gives for it.
Events feed(KeyDecoder& decoder, std::string_view bytes);
Events expire(KeyDecoder& decoder);

// A fresh decoder fed the bytes in one read, in two reads split at `at`, or
// one byte at a time; no expire. strings_expected: the terminal is answering
// a question that it answers with a string.
Events decode(std::string_view bytes, TerminalFamily family = TerminalFamily::xterm,
              bool strings_expected = false);
Events decode_split(std::string_view bytes, std::size_t at, TerminalFamily family = TerminalFamily::xterm,
                    bool strings_expected = false);
Events decode_bytewise(std::string_view bytes, TerminalFamily family = TerminalFamily::xterm,
                       bool strings_expected = false);

}  // namespace kombi::terminal
