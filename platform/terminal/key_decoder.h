// Terminal input to BIOS keys: a pure, incremental decoder from the bytes a
// terminal sends to keys as the PC keyboard delivers them (characters, control
// characters, 0 and a scan code) and to mouse reports. It knows the forms of
// the common terminal families and swallows whatever it does not know.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/terminal/input_event.h"
#include "platform/terminal/terminal_family.h"
#include "platform/terminal/locale_charset.h"

namespace kombi::terminal {

class KeyDecoder {
public:
    static constexpr int default_escape_delay_ms = 25;

    // escape_delay_ms: how long a lone Esc waits for the rest of a sequence.
    // charset: the set that typed characters come in; in an 8-bit set every
    // high byte is one character.
    explicit KeyDecoder(TerminalFamily family, int escape_delay_ms = default_escape_delay_ms,
                        LocaleCharset charset = LocaleCharset::utf8);

    // Decodes bytes as they arrive (a sequence may be split across calls) and
    // appends complete events to out.
    void feed(std::span<const uint8_t> bytes, std::vector<InputEvent>& out);

    // True while the bytes so far end in something that more bytes could
    // still complete (a lone Esc, a sequence cut short). The caller waits at
    // most escape_delay_ms() for more, then calls expire().
    bool pending() const;
    int escape_delay_ms() const { return escape_delay_ms_; }

    // No more bytes came in time: a lone Esc becomes the Esc key, Esc and a
    // character stay Alt+character, an incomplete sequence is dropped.
    void expire(std::vector<InputEvent>& out);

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
    std::size_t skip(std::span<const uint8_t> bytes, bool no_more_bytes);

    TerminalFamily family_;
    int escape_delay_ms_;
    LocaleCharset charset_;
    std::vector<uint8_t> buffer_;  // bytes not yet decoded
    int16_t mouse_buttons_ = 0;    // held state, for encodings that report releases without a button
    Skip skip_ = Skip::none;
};

}  // namespace kombi::terminal
