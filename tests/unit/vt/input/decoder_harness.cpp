/*
 * Turns raw bytes into decoder events for the tests and turns events, families and bytes into text
 * for their failure messages. The decode functions each build a decoder, tell it whether string
 * answers are expected, and pass the bytes through feed, gathering the events in order. Tests that
 * need a decoder to live across reads or a timeout call feed and expire on their own.
 */
#include "decoder_harness.h"

#include <cstdio>
#include <span>

namespace kombi {

// GoogleTest finds these printers by argument-dependent lookup, so each must stay in the namespace
// of its type. The int{} makes a code print as a number instead of a raw character.
void PrintTo(const BiosKey& key, std::ostream* os) {
    switch (key.kind) {
        case BiosKey::Kind::none: *os << "nothing"; break;
        case BiosKey::Kind::character: *os << "character " << int{key.code}; break;
        case BiosKey::Kind::extended: *os << "0+" << int{key.code}; break;
    }
}

}  // namespace kombi

namespace kombi::terminal {

void PrintTo(const InputEvent& event, std::ostream* os) {
    if (event.kind == InputEvent::Kind::key) {
        PrintTo(event.key, os);
        if (event.pasted) *os << ", pasted";
    } else if (event.kind == InputEvent::Kind::attributes) {
        *os << "the terminal's device attributes";
    } else {
        *os << "mouse buttons " << event.mouse.buttons << " at column " << event.mouse.col << " row "
            << event.mouse.row << " wheel " << event.mouse.wheel;
    }
}

// The table is indexed by the enum's value, so its order must follow TerminalFamily.
void PrintTo(TerminalFamily family, std::ostream* os) {
    constexpr const char* names[] = {"xterm", "vte", "rxvt", "linux_console", "screen_tmux", "other"};
    *os << names[static_cast<int>(family)];
}

std::string shown(std::string_view bytes) {
    std::string text;
    // The unsigned type keeps bytes from 0x80 up out of the printable range and at two hex digits:
    // 1B 5B 41 becomes <1B>[A.
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F) {
            text += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "<%02X>", c);
            text += hex;
        }
    }
    return text;
}

Events feed(KeyDecoder& decoder, std::string_view bytes) {
    Events events;
    decoder.feed(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), events);
    return events;
}

Events expire(KeyDecoder& decoder) {
    Events events;
    decoder.expire(events);
    return events;
}

Events decode(std::string_view bytes, TerminalFamily family, bool strings_expected) {
    KeyDecoder decoder(family);
    decoder.expect_string_answers(strings_expected);
    return feed(decoder, bytes);
}

// A split at 0 or at the full length gives one empty read; beyond the length substr throws.
Events decode_split(std::string_view bytes, std::size_t at, TerminalFamily family, bool strings_expected) {
    KeyDecoder decoder(family);
    decoder.expect_string_answers(strings_expected);
    Events events = feed(decoder, bytes.substr(0, at));
    // The same decoder takes the second part, so a sequence cut by the split can be completed.
    const Events rest = feed(decoder, bytes.substr(at));
    events.insert(events.end(), rest.begin(), rest.end());
    return events;
}

Events decode_bytewise(std::string_view bytes, TerminalFamily family, bool strings_expected) {
    KeyDecoder decoder(family);
    decoder.expect_string_answers(strings_expected);
    Events events;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const Events some = feed(decoder, bytes.substr(i, 1));
        events.insert(events.end(), some.begin(), some.end());
    }
    return events;
}

}  // namespace kombi::terminal
