// The key decoder on any bytes: nothing crashes, the same bytes give the same
// events however the reads split them, every event is sound, the wait always
// leaves a clean decoder, and mouse reports are never keys.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "platform/terminal/key_decoder.h"

namespace {

using kombi::BiosKey;
using kombi::terminal::InputEvent;
using kombi::terminal::KeyDecoder;
using kombi::terminal::TerminalFamily;
using Events = std::vector<InputEvent>;
using Bytes = std::span<const uint8_t>;

constexpr std::array<TerminalFamily, 6> families = {
    TerminalFamily::xterm, TerminalFamily::vte, TerminalFamily::rxvt,
    TerminalFamily::linux_console, TerminalFamily::screen_tmux, TerminalFamily::other,
};

void require(bool holds) {
    if (!holds) __builtin_trap();
}

Bytes bytes_of(const std::string& text) { return {reinterpret_cast<const uint8_t*>(text.data()), text.size()}; }

// Feeds the bytes in reads of random lengths (all of them at once when
// max_read is 0), then lets the wait run out.
Events decode(TerminalFamily family, Bytes bytes, std::minstd_rand& rng, std::size_t max_read) {
    KeyDecoder decoder(family);
    Events events;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t length = bytes.size() - at;
        if (max_read > 0) length = std::min<std::size_t>(length, 1 + rng() % max_read);
        decoder.feed(bytes.subspan(at, length), events);
        at += length;
    }
    decoder.expire(events);
    require(!decoder.pending());
    // Whatever came before, the wait leaves the decoder ready for a fresh key.
    Events after;
    decoder.feed(bytes_of("\x1b[A"), after);
    require(after.size() == 1 && after[0].key == BiosKey::extended(72));
    return events;
}

void require_sound(const Events& events) {
    for (const InputEvent& event : events) {
        if (event.kind == InputEvent::Kind::key) {
            require(event.key.kind != BiosKey::Kind::none);
            require(event.key.kind != BiosKey::Kind::extended || event.key.code != 0);
        } else {
            require(event.mouse.buttons >= 0 && event.mouse.buttons <= 7);
            require(event.mouse.col >= 1 && event.mouse.row >= 1);
        }
    }
}

// A mouse report in one of the three encodings, its values taken from the input.
std::string mouse_report(uint8_t encoding, uint8_t code, uint16_t col, uint16_t row) {
    switch (encoding % 3) {
        case 0:
            return "\x1b[<" + std::to_string(code) + ";" + std::to_string(col) + ";" + std::to_string(row) +
                   ((code & 1) ? "m" : "M");
        case 1:
            return std::string("\x1b[M") + static_cast<char>(32 + code % 224) + static_cast<char>(col & 0xFF) +
                   static_cast<char>(row & 0xFF);
        default:
            return "\x1b[" + std::to_string(32 + code) + ";" + std::to_string(col) + ";" + std::to_string(row) + "M";
    }
}

// Whole keys that join with nothing around them, and what each gives.
struct KnownKey {
    const char* bytes;
    BiosKey key;
};
constexpr KnownKey known_keys[] = {
    {"a", BiosKey::character('a')},          {"\r", BiosKey::character(13)},
    {"\x7f", BiosKey::character(8)},         {"\xc3\xa4", BiosKey::character(132)},
    {"\x1b[A", BiosKey::extended(72)},       {"\x1bOB", BiosKey::extended(80)},
    {"\x1b[1;5D", BiosKey::extended(115)},   {"\x1b[5^", BiosKey::extended(132)},
    {"\x1b[3$", BiosKey::extended(83)},      {"\x1b[[A", BiosKey::extended(59)},
    {"\x1b[21;3~", BiosKey::extended(113)},  {"\x1b\x1b[A", BiosKey::extended(152)},
    {"\x1bq", BiosKey::extended(16)},        {"\x1b[Z", BiosKey::extended(15)},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const TerminalFamily family = families[data[0] % families.size()];
    const Bytes input(data + 1, size - 1);
    std::minstd_rand rng(static_cast<uint32_t>(size) * 2654435761u + data[0]);

    // Any bytes: split or whole, the same events, and all of them sound.
    const Events whole = decode(family, input, rng, 0);
    require_sound(whole);
    require(decode(family, input, rng, 1) == whole);
    require(decode(family, input, rng, 7) == whole);

    // The input read as a script of mouse reports and known keys: exactly the
    // events of the script, mouse reports only as mouse reports.
    std::string script;
    std::vector<bool> is_mouse;  // the kind of each expected event
    std::vector<BiosKey> keys;
    for (std::size_t i = 0; i + 5 < input.size(); i += 6) {
        if (input[i] & 1) {
            script += mouse_report(input[i] >> 1, input[i + 1], static_cast<uint16_t>(input[i + 2] << 8 | input[i + 3]),
                                   static_cast<uint16_t>(input[i + 4] << 8 | input[i + 5]));
            is_mouse.push_back(true);
        } else {
            const KnownKey& known = known_keys[input[i + 1] % std::size(known_keys)];
            script += known.bytes;
            is_mouse.push_back(false);
            keys.push_back(known.key);
        }
    }
    const Events events = decode(family, bytes_of(script), rng, 5);
    require_sound(events);
    require(events.size() == is_mouse.size());
    std::size_t next_key = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        require((events[i].kind == InputEvent::Kind::mouse) == is_mouse[i]);
        if (!is_mouse[i]) require(events[i].key == keys[next_key++]);
    }
    return 0;
}
