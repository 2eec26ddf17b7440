// Text from outside the program (a file or folder name, a command-line
// argument, an environment value, a system's words) as it may be written to
// a terminal: a terminal takes control characters as commands, so a folder
// named "\x1b]0;title\x07" would set the window's title, and one holding
// "\x1b[2J" would clear the screen. Each control character (C0, DEL and the
// C1 range, also the raw C1 bytes a terminal in an 8-bit mode obeys), each
// byte that is no well-formed UTF-8 and each character that turns the
// direction of what follows is written as its escape instead: "\x1b",
// "\xff", "\u009b", "\u202e". Everything else, letters of every script
// included, stays as it is.
// Header-only and without exceptions, for every machine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kombi/base/utf8.h"

namespace kombi {

namespace visible_detail {

inline void append_hex(std::string& out, uint32_t value, int digits) {
    constexpr char hex[] = "0123456789abcdef";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += hex[(value >> shift) & 0xF];
}

// The characters that change how the text after them is shown: the
// direction marks, embeddings, overrides and isolates, and the line and
// paragraph separators.
constexpr bool is_format_control(char32_t cp) {
    return cp == 0x200E || cp == 0x200F || (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

}  // namespace visible_detail

inline std::string visible_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const utf8::Decoded d = utf8::decode(text.substr(i));
        if (d.status != utf8::Decoded::Status::complete) {
            // Only the first byte is told: the next may begin a character.
            out += "\\x";
            visible_detail::append_hex(out, static_cast<uint8_t>(text[i]), 2);
            ++i;
            continue;
        }
        const char32_t cp = d.code_point;
        if (cp < 0x20 || cp == 0x7F) {
            out += "\\x";
            visible_detail::append_hex(out, cp, 2);
        } else if ((cp >= 0x80 && cp <= 0x9F) || visible_detail::is_format_control(cp)) {
            out += "\\u";
            visible_detail::append_hex(out, cp, 4);
        } else {
            out.append(text.substr(i, d.length));
        }
        i += d.length;
    }
    return out;
}

}  // namespace kombi
