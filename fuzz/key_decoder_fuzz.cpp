// The key decoder on any bytes: nothing crashes, the same bytes give the same
// events however the reads split them, every event is sound, the wait always
// leaves a clean decoder, and mouse reports are never keys. Then the same
// through the terminal input with time passing at random points: keys that
// arrive whole, at any pace, read in any pieces by a program busy for any
// while between its looks, give exactly those keys (a lone Esc is never
// decided while the rest of its sequence is waiting). A paste cut off before
// its end mark gives the keyboard back after a pause; a paste whose end mark
// comes in pieces far apart types exactly its text; Esc and a string
// introducer is Alt with that key unless the terminal is answering; an
// answer owed that lands inside a paste is neither typed nor taken.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "kombi/base/bios_keys.h"
#include "platform/vt/key_decoder.h"
#include "platform/vt/terminal_input.h"

namespace {

using kombi::BiosKey;
using kombi::InputEvent;
using kombi::terminal::InputSource;
using kombi::terminal::KeyDecoder;
using kombi::terminal::TerminalFamily;
using kombi::terminal::TerminalInput;
using Events = std::vector<InputEvent>;
using Bytes = std::span<const uint8_t>;

// clang-format off
constexpr std::array<TerminalFamily, 6> families = {
    TerminalFamily::xterm, TerminalFamily::vte, TerminalFamily::rxvt,
    TerminalFamily::linux_console, TerminalFamily::screen_tmux, TerminalFamily::other,
};
// clang-format on

void require(bool holds, const char* property) { kombi::fuzz::require(holds, property); }

Bytes bytes_of(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Feeds the bytes in reads of random lengths (all of them at once when
// max_read is 0), then lets the wait run out.
Events decode(TerminalFamily family, bool strings, bool answers, Bytes bytes, std::minstd_rand& rng,
              std::size_t max_read) {
    KeyDecoder decoder(family);
    decoder.expect_string_answers(strings);
    decoder.expect_answers(answers);
    Events events;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t length = bytes.size() - at;
        if (max_read > 0) length = std::min<std::size_t>(length, 1 + rng() % max_read);
        decoder.feed(bytes.subspan(at, length), events);
        at += length;
    }
    decoder.expire(events);
    require(!decoder.pending(), "the wait leaves nothing pending");
    // Whatever came before, the wait leaves the decoder ready for a fresh key,
    // behind the end mark of a paste still open (a paste's rest must never
    // turn into keys: only its end mark ends it, and elsewhere the mark is
    // no key).
    Events after;
    decoder.feed(bytes_of("\x1b[201~\x1b[A"), after);
    require(after.size() == 1 && after[0].key == kombi::bios_keys::up,
            "after the wait a fresh key is decoded as itself");
    return events;
}

void require_sound(const Events& events) {
    for (const InputEvent& event : events) {
        if (event.kind == InputEvent::Kind::key) {
            require(event.key.kind != BiosKey::Kind::none, "every key event holds a key");
            require(event.key.kind != BiosKey::Kind::extended || event.key.code != 0,
                    "an extended key has a code");
        } else if (event.kind == InputEvent::Kind::mouse) {
            require(event.mouse.buttons >= 0 && event.mouse.buttons <= 7,
                    "a mouse report holds three buttons at most");
            require(event.mouse.col >= 1 && event.mouse.row >= 1, "a mouse report's cell is counted from 1");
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
            return std::string("\x1b[M") + static_cast<char>(32 + code % 224) +
                   static_cast<char>(col & 0xFF) + static_cast<char>(row & 0xFF);
        default:
            return "\x1b[" + std::to_string(32 + code) + ";" + std::to_string(col) + ";" +
                   std::to_string(row) + "M";
    }
}

// Whole keys that join with nothing around them, and what each gives; the
// terminal's answer to a device-attributes request among them.
struct KnownKey {
    const char* bytes;
    BiosKey key;
    bool answer = false;
};
// clang-format off
constexpr KnownKey known_keys[] = {
    {"\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", {}, true},
    {"\x1b[?6c", {}, true},
    {"a", BiosKey::character('a')},          {"\r", kombi::bios_keys::enter},
    {"\x7f", kombi::bios_keys::backspace},         {"\xc3\xa4", BiosKey::character(132)},
    {"\x1b[A", kombi::bios_keys::up},       {"\x1bOB", kombi::bios_keys::down},
    {"\x1b[1;5D", kombi::bios_keys::ctrl_left},   {"\x1b[5^", kombi::bios_keys::ctrl_pgup},
    {"\x1b[3$", kombi::bios_keys::del},      {"\x1b[[A", kombi::bios_keys::f1},
    {"\x1b[21;3~", kombi::bios_keys::alt_f10},  {"\x1b\x1b[A", kombi::bios_keys::alt_up},
    {"\x1bq", kombi::bios_keys::alt('q')},        {"\x1b[Z", kombi::bios_keys::back_tab},
    {"\x1bP", kombi::bios_keys::alt('p')},        {"\x1bX", kombi::bios_keys::alt('x')},
    {"\x1b[200~\x1a\x1b[201~", BiosKey::character(0x1A)},  // pasted: text, one character
};
// clang-format on

InputEvent expected_event(const KnownKey& known) {
    if (known.answer) return {InputEvent::Kind::attributes, {}, {}};
    const bool pasted = std::string_view(known.bytes).starts_with("\x1b[200~");
    return {InputEvent::Kind::key, known.key, {}, pasted};
}

// A terminal on a virtual clock: each piece of the script arrives at its
// time; a read takes some of what has arrived, cut anywhere (as a read of a
// full buffer is).
class ScriptedTerminal final : public InputSource {
public:
    struct Piece {
        int64_t at_ms;
        std::string bytes;
    };

    // read_all: a read takes everything that has arrived, as the terminal
    // machine's reads of a whole buffer do.
    ScriptedTerminal(std::vector<Piece> pieces, std::minstd_rand& rng, bool read_all = false)
        : pieces_(std::move(pieces)), rng_(rng), read_all_(read_all) {}

    bool wait_for_bytes(int timeout_ms) override {
        if (arrived() || timeout_ms == 0) return arrived();
        const int64_t next = done() ? INT64_MAX : pieces_[next_].at_ms;
        const int64_t until = timeout_ms < 0 ? next : std::min<int64_t>(next, clock_ + timeout_ms);
        require(until != INT64_MAX, "no wait without end for bytes that never come");
        clock_ = std::max(clock_, until);
        return arrived();
    }

    std::size_t read_bytes(uint8_t* buffer, std::size_t size) override {
        require(arrived(), "the input reads only bytes that arrived");
        const std::size_t most = read_all_ ? size : 1 + rng_() % (rng_() % 2 ? size : 4);
        std::size_t n = 0;
        while (n < most && arrived()) {
            const std::string& bytes = pieces_[next_].bytes;
            buffer[n++] = static_cast<uint8_t>(bytes[offset_++]);
            if (offset_ == bytes.size()) {
                ++next_;
                offset_ = 0;
            }
        }
        return n;
    }

    int64_t now_ms() override { return clock_; }

    void pass(int64_t ms) { clock_ += ms; }
    bool done() const { return next_ == pieces_.size(); }

private:
    bool arrived() const { return !done() && pieces_[next_].at_ms <= clock_; }

    std::vector<Piece> pieces_;
    std::minstd_rand& rng_;
    bool read_all_;
    std::size_t next_ = 0;
    std::size_t offset_ = 0;
    int64_t clock_ = 0;
};

// The input read as a timeline of known keys: each arrives whole, alone or
// with the one before, after a pause taken from the input; the program looks
// for input after being busy for a while taken from the input too, often
// longer than the Esc delay.
void check_timeline(TerminalFamily family, Bytes input, std::minstd_rand& rng) {
    std::vector<ScriptedTerminal::Piece> pieces;
    Events expected;
    int64_t at = 0;
    for (std::size_t i = 0; i + 2 < input.size(); i += 3) {
        const KnownKey& known = known_keys[input[i] % std::size(known_keys)];
        expected.push_back(expected_event(known));
        const bool with_the_last = !pieces.empty() && input[i + 1] < 64;
        if (with_the_last) {
            pieces.back().bytes += known.bytes;
        } else {
            at += input[i + 1];
            pieces.push_back({at, known.bytes});
        }
    }
    std::vector<uint8_t> busy;  // how long the program works between two looks, in turn
    for (std::size_t i = 2; i < input.size(); i += 3) busy.push_back(input[i]);
    if (busy.empty()) busy.push_back(0);

    KeyDecoder decoder(family, 1 + static_cast<int>(input.empty() ? 0 : input[0] % 60));
    TerminalInput terminal_input(decoder);
    ScriptedTerminal terminal(std::move(pieces), rng);
    Events events;
    for (std::size_t look = 0; !terminal.done() || decoder.pending(); ++look) {
        terminal.pass(busy[look % busy.size()]);
        terminal_input.read_events(terminal, (busy[look % busy.size()] & 1) ? 0 : -1, events);
        require(look < 100000, "the input comes to the end of what arrives");
    }
    require(events == expected, "keys at any pace, read in any pieces, give exactly those keys");
}

// Any bytes after the opening mark of a paste, and no end mark after them:
// once the paste has been quiet for long enough, a key is that key again,
// whatever the bytes left open.
void check_cut_off_paste(TerminalFamily family, Bytes input) {
    KeyDecoder decoder(family);
    Events events;
    decoder.feed(bytes_of("\x1b[200~"), 1, events);
    decoder.feed(input, 2, events);
    decoder.expire(events);
    const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
    if (text.find("\x1b[201~") == std::string_view::npos)  // the paste open to the end
        for (const InputEvent& event : events)
            require(event.kind != InputEvent::Kind::attributes, "a paste's text is no answer");
    Events after;
    decoder.feed(bytes_of("\x1b[A"), 2 + KeyDecoder::paste_idle_ms, after);
    require(after.size() == 1 && after[0].key == kombi::bios_keys::up,
            "a paste left open ends after its bound");
}

// A paste of printable text whose end mark comes in pieces, the pauses
// between them taken from the input (longer than the Esc delay, within the
// paste's own wait), read by a program busy for a while (but never for as
// long as the paste's wait, or no pause could be told): exactly the text,
// each character pasted, and then keys are keys. Cut inside its end mark
// instead, it types the text and nothing of the mark.
void check_split_end_mark(TerminalFamily family, Bytes input, std::minstd_rand& rng) {
    std::string text;
    for (const uint8_t b : input)
        if (b >= 0x20 && b < 0x7F) text += static_cast<char>(b);
    const std::string_view mark = "\x1b[201~";
    const bool cut = !input.empty() && (input[0] & 1);
    const std::size_t mark_bytes = cut ? input[0] % mark.size() : mark.size();
    std::vector<ScriptedTerminal::Piece> pieces = {{0, "\x1b[200~" + text}};
    int64_t at = 0;
    for (std::size_t i = 0; i < mark_bytes; ++i) {
        const uint8_t pause = input.size() > i + 1 ? input[i + 1] : 0;
        at += 1 + pause * (KeyDecoder::paste_idle_ms - 2) / 255 / static_cast<int64_t>(mark.size());
        pieces.push_back({at, std::string(1, mark[i])});
    }
    // Up after the paste's wait, counted from the read of the last byte
    // (the program may have been busy for a while before that).
    constexpr int64_t busy_ms = 50;
    pieces.push_back({at + KeyDecoder::paste_idle_ms + busy_ms, "\x1b[A"});

    KeyDecoder decoder(family, 1 + static_cast<int>(input.empty() ? 0 : input[0] % 60));
    TerminalInput terminal_input(decoder);
    ScriptedTerminal terminal(std::move(pieces), rng, true);
    Events events;
    for (std::size_t look = 0; !terminal.done() || decoder.pending(); ++look) {
        terminal.pass(rng() % busy_ms);
        terminal_input.read_events(terminal, (rng() & 1) ? 0 : -1, events);
        require(look < 100000, "the input comes to the end of a paste");
    }
    Events expected;
    for (const char c : text)
        expected.push_back({InputEvent::Kind::key, BiosKey::character(static_cast<uint8_t>(c)), {}, true});
    expected.push_back({InputEvent::Kind::key, kombi::bios_keys::up, {}, false});
    require(events == expected, "a paste types its text, nothing of its end mark however it comes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const TerminalFamily family = families[data[0] % families.size()];
    const bool strings = (data[0] / families.size()) % 2 != 0;      // the terminal is answering
    const bool answers = (data[0] / families.size() / 2) % 2 != 0;  // an answer is owed
    const Bytes input(data + 1, size - 1);
    std::minstd_rand rng(static_cast<uint32_t>(size) * 2654435761u + data[0]);

    // Any bytes: split or whole, the same events, and all of them sound.
    const Events whole = decode(family, strings, answers, input, rng, 0);
    require_sound(whole);
    require(decode(family, strings, answers, input, rng, 1) == whole,
            "the same events however the reads split");
    require(decode(family, strings, answers, input, rng, 7) == whole,
            "the same events however the reads split");

    // The input read as a script of mouse reports and known keys: exactly the
    // events of the script, mouse reports only as mouse reports.
    std::string script;
    std::vector<bool> is_mouse;  // the kind of each expected event
    std::vector<BiosKey> keys;
    for (std::size_t i = 0; i + 5 < input.size(); i += 6) {
        if (input[i] & 1) {
            script += mouse_report(input[i] >> 1, input[i + 1],
                                   static_cast<uint16_t>(input[i + 2] << 8 | input[i + 3]),
                                   static_cast<uint16_t>(input[i + 4] << 8 | input[i + 5]));
            is_mouse.push_back(true);
        } else {
            const KnownKey& known = known_keys[input[i + 1] % std::size(known_keys)];
            script += known.bytes;
            is_mouse.push_back(false);
            keys.push_back(known.key);
        }
    }
    const Events events = decode(family, false, answers, bytes_of(script), rng, 5);
    require_sound(events);
    require(events.size() == is_mouse.size(), "known keys and mouse reports give one event each");
    std::size_t next_key = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        require((events[i].kind == InputEvent::Kind::mouse) == is_mouse[i], "mouse reports are never keys");
        if (!is_mouse[i]) require(events[i].key == keys[next_key++], "a known key is decoded as itself");
    }

    check_timeline(family, input, rng);
    check_cut_off_paste(family, input);
    check_split_end_mark(family, input, rng);
    return 0;
}
