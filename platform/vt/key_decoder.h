// Terminal input to BIOS keys: a pure, incremental decoder from the bytes a
// terminal sends to keys as the PC keyboard delivers them (characters, control
// characters, 0 and a scan code), to mouse reports and to the terminal's
// answers to device-attributes requests. It knows the forms of the common
// terminal families and swallows whatever it does not know. A bracketed paste
// (between CSI 200 ~ and CSI 201 ~, or a pause, when the end mark was lost)
// gives each of its characters as if typed by itself, marked as pasted, never
// a key or an answer decoded from a sequence inside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/common/input_event.h"
#include "platform/vt/locale_charset.h"
#include "platform/vt/terminal_family.h"

namespace kombi::terminal {

class KeyDecoder {
public:
    static constexpr int default_escape_delay_ms = 25;

    // escape_delay_ms: how long a lone Esc waits for the rest of a sequence.
    // charset: the set that typed characters come in; in an 8-bit set every
    // high byte is one character.
    explicit KeyDecoder(TerminalFamily family, int escape_delay_ms = default_escape_delay_ms,
                        LocaleCharset charset = LocaleCharset::utf8);
    // A decoder as new, with this one's family, delay and charset (and its
    // buffer's room; a copy would not have it).
    KeyDecoder fresh() const { return KeyDecoder(family_, escape_delay_ms_, charset_); }

    // Decodes bytes as they arrive (a sequence may be split across calls) and
    // appends complete events to out. arrival_ms: when they arrived, on the
    // caller's clock.
    void feed(std::span<const uint8_t> bytes, int64_t arrival_ms, std::vector<InputEvent>& out);
    void feed(std::span<const uint8_t> bytes, std::vector<InputEvent>& out) { feed(bytes, 0, out); }

    // True while the bytes so far end in something that more bytes could
    // still complete (a lone Esc, a sequence cut short). It is decided once
    // nothing more is waiting and its time is up: the caller then calls
    // expire().
    bool pending() const;
    int escape_delay_ms() const { return escape_delay_ms_; }
    // While pending: when its time is up, on the caller's clock. The Esc
    // delay counts from the arrival of the bytes it waits behind; while the
    // terminal's answer to a request is on its way, the wait is longer, so
    // that an answer split on its way is not taken for keys (the output knows
    // whether one is, and the input asks it). Inside a paste it is the
    // paste's own wait (paste_idle_ms).
    int64_t decision_due_ms(bool answer_on_its_way = false) const;
    static constexpr int answer_delay_ms = 500;

    // The bytes fed but not yet decoded (a sequence or a character cut
    // short), for a program that takes over the keyboard.
    std::span<const uint8_t> undecoded() const { return buffer_; }

    // The bytes fed end in the start of a device-attributes answer whose
    // rest was read elsewhere (on a way out that came back, a suspension):
    // that start is dropped, or it would take the next keys for its rest.
    void drop_unfinished_answer();

    // No more bytes came in time: a lone Esc becomes the Esc key, Esc and a
    // character stay Alt+character, an incomplete sequence is dropped; a
    // paste is over, a piece of its end mark dropped.
    void expire(std::vector<InputEvent>& out);

    // Inside a bracketed paste (its end mark not yet read).
    bool in_paste() const { return in_paste_; }
    // The bytes fed next were read together with those before, however
    // long ago (on a way out that came back, a suspension): the time between
    // does not count, and a paste open goes on.
    void read_together(int64_t now_ms) { last_arrival_ms_ = now_ms; }
    // Whether the terminal is answering a question that it answers with a
    // string (DCS, OSC and the like): only then is Esc and one of P ] X _ ^
    // the start of one, else it is that Alt key. The device-attributes
    // answer behind the question's answers ends it by itself.
    void expect_string_answers(bool expected) { strings_owed_ = expected; }
    // Whether an answer to a device-attributes request is owed: one that
    // lands inside a paste (between two of its pieces) is then dropped, not
    // typed; it is never taken for the answer.
    void expect_answers(bool owed) { answers_owed_ = owed; }
    bool string_answers_expected() const { return strings_owed_; }

    // A paste ends at its end mark, or when no byte came for this long: a
    // paste cut off (the end mark lost on its way, a program that died while
    // pasting) must not take the keyboard for good. Bytes that come later
    // are keys again. A paste's pieces follow each other far faster.
    static constexpr int paste_idle_ms = 1000;

    // The longest sequence kept whole; a longer one is dropped, and the rest
    // of it up to its end is skipped without being kept.
    static constexpr std::size_t max_sequence_length = 64;

private:
    // What the bytes at the front of the buffer belong to.
    enum class Skip : uint8_t {
        none,      // keys, characters and sequences to decode
        sequence,  // the rest of a sequence that grew too long
        string,    // an OSC, DCS, APC, PM or SOS string, up to its terminator
    };

    void run(bool no_more_bytes, std::vector<InputEvent>& out);
    std::size_t pasted(std::span<const uint8_t> bytes, bool no_more_bytes, std::vector<InputEvent>& out);
    std::size_t skip(std::span<const uint8_t> bytes, bool no_more_bytes);

    TerminalFamily family_;
    int escape_delay_ms_;
    LocaleCharset charset_;
    std::vector<uint8_t> buffer_;  // bytes not yet decoded
    int16_t mouse_buttons_ = 0;    // held state, for encodings that report releases without a button
    Skip skip_ = Skip::none;
    bool in_paste_ = false;  // between the marks of a bracketed paste
    bool strings_owed_ = false;
    bool answers_owed_ = false;
    int64_t last_arrival_ms_ = 0;
};

}  // namespace kombi::terminal
