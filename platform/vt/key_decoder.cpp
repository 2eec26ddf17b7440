// Terminal input to BIOS keys and mouse reports.
//
// The bytes are read one token at a time from the front of a buffer: a
// character, a control character, an Esc sequence or a mouse report. A token
// that the bytes so far leave open stays in the buffer until more bytes come
// or the caller says that none will come in time (expire). Every decision is
// made from the bytes alone, never from where a read happened to end, so the
// same bytes give the same keys however they are split.
//
// Inside a bracketed paste the bytes are characters, each one alone, up to
// the paste's end mark: a paste of text with an Esc and "[B" in it types an
// Esc, a '[' and a 'B', not cursor down, and what looks like the terminal's
// answer is text too. The end mark is waited for however its bytes are
// spread, within the paste's own bound: a paste cut off before its end mark
// (or inside it) ends once no byte came for a while, and the piece of the
// end mark it left types nothing.
//
// Esc and one of P ] X _ ^ opens a string (DCS, OSC, SOS, APC, PM) only while
// the terminal is answering a question that it answers with one; at any
// other time it is Alt with that key, and the keys behind it are keys.
#include "platform/vt/key_decoder.h"

#include <algorithm>
#include <array>
#include <optional>

#include "kombi/base/cp437.h"
#include "kombi/base/utf8.h"
#include "platform/vt/key_sequences.h"

namespace kombi::terminal {

namespace {

using Bytes = std::span<const uint8_t>;
using keys::Key;
using keys::KeyPress;

constexpr uint8_t esc = 0x1B;
constexpr uint8_t bel = 0x07;
constexpr uint8_t can = 0x18;  // cancels a sequence or string
constexpr uint8_t sub = 0x1A;  // likewise
constexpr std::size_t max_length = KeyDecoder::max_sequence_length;
// The bytes not yet decoded have room for this many from the start: keys
// typed together, with an answer among them.
constexpr std::size_t reserved_bytes = 256;

// The marks around a bracketed paste: CSI 200 ~ opens it, CSI 201 ~ ends it.
constexpr uint32_t paste_opener = 200;
constexpr std::string_view paste_end = "\x1b[201~";
// The private marker of the terminal's answers to questions (CSI ? ...).
constexpr uint8_t answer_marker = '?';

// The characters after Esc that open a string (OSC, DCS, APC, PM, SOS): the
// terminal's answers to some questions, which end with BEL or Esc \.
constexpr std::string_view string_openers = "]P_^X";

bool is_parameter(uint8_t b) { return b >= 0x30 && b <= 0x3F; }
bool is_intermediate(uint8_t b) { return b >= 0x20 && b <= 0x2F; }
bool is_final(uint8_t b) { return b >= 0x40 && b <= 0x7E; }

template <typename Form, std::size_t N>
const Form* find_final(const Form (&table)[N], uint8_t final) {
    for (const Form& form : table)
        if (static_cast<uint8_t>(form.final) == final) return &form;
    return nullptr;
}

const keys::NumberForm* find_number(uint32_t number) {
    for (const keys::NumberForm& form : keys::numbers)
        if (form.number == number) return &form;
    return nullptr;
}

// --- what a step of decoding gives -----------------------------------------------

// A token of `consumed` bytes was decoded (its events are out), the bytes end
// before the token does, a string opens whose body is skipped, or a sequence
// ran past the length limit and the rest of it is skipped.
struct Step {
    enum class Outcome : uint8_t { done, incomplete, string_opens, too_long };
    Outcome outcome;
    std::size_t consumed;
};

constexpr Step done(std::size_t consumed) { return {Step::Outcome::done, consumed}; }
constexpr Step incomplete() { return {Step::Outcome::incomplete, 0}; }

// --- parameters -----------------------------------------------------------------

// The parameters of a CSI or SS3 sequence: an optional private marker, then
// numbers separated by ';', each perhaps with ':' sub-parameters of which only
// the first counts. Numbers stop growing at FFFFh.
struct Parameters {
    static constexpr int most = 8;
    std::array<uint32_t, most> value{};
    std::array<bool, most> given{};
    int count = 0;
    uint8_t marker = 0;
    bool malformed = false;

    uint32_t operator[](int i) const { return value[static_cast<std::size_t>(i)]; }
};

Parameters read_parameters(Bytes text) {
    Parameters p;
    std::size_t i = 0;
    if (!text.empty() && text[0] >= '<' && text[0] <= '?') p.marker = text[i++];
    if (i == text.size()) return p;
    p.count = 1;
    bool in_sub_parameter = false;
    for (; i < text.size(); ++i) {
        const uint8_t b = text[i];
        const auto at = static_cast<std::size_t>(p.count - 1);
        if (b == ';') {
            if (p.count == Parameters::most) {
                p.malformed = true;
                return p;
            }
            ++p.count;
            in_sub_parameter = false;
        } else if (b == ':') {
            in_sub_parameter = true;
        } else if (b >= '0' && b <= '9') {
            if (in_sub_parameter) continue;
            p.value[at] = std::min<uint32_t>(p.value[at] * 10 + (b - '0'), 0xFFFF);
            p.given[at] = true;
        } else {
            p.malformed = true;  // a marker anywhere but first
            return p;
        }
    }
    return p;
}

bool all_digits(Bytes text) {
    return std::all_of(text.begin(), text.end(), [](uint8_t b) { return b >= '0' && b <= '9'; });
}

// xterm's modifier parameter: 1 + (Shift 1, Alt 2, Ctrl 4, Meta 8). Meta
// counts as Alt; higher bits (lock keys) are not modifiers for the PC.
uint8_t mods_from_parameter(uint32_t m) {
    const uint32_t bits = m > 0 ? m - 1 : 0;
    uint8_t mods = 0;
    if (bits & 1) mods |= keys::shift;
    if (bits & (2 | 8)) mods |= keys::alt;
    if (bits & 4) mods |= keys::ctrl;
    return mods;
}

bool is_modifier(uint32_t m) { return m >= 2 && m <= 16; }

// The modifiers of a key named by a final letter: no parameters, "m" (older
// xterms) or "1;m". Any other shape is not a key (a cursor position report
// on another row than the first, for one).
std::optional<uint8_t> letter_modifiers(const Parameters& p) {
    if (p.count == 0) return 0;
    if (p.count == 1) {
        if (p[0] <= 1) return 0;
        if (is_modifier(p[0])) return mods_from_parameter(p[0]);
        return std::nullopt;
    }
    if (p.count == 2 && (!p.given[0] || p[0] == 1) && is_modifier(p[1])) return mods_from_parameter(p[1]);
    return std::nullopt;
}

// --- keys -----------------------------------------------------------------------

// The extended key for a named key with modifiers: Alt over Ctrl over Shift,
// and a modifier without a code of its own leaves the key as it is.
BiosKey bios_key(KeyPress press, uint8_t mods) {
    mods |= press.mods;
    const keys::BiosCodes& codes = keys::bios_codes[static_cast<std::size_t>(press.key)];
    uint8_t code = codes.plain;
    if ((mods & keys::shift) && codes.with_shift) code = codes.with_shift;
    if ((mods & keys::ctrl) && codes.with_ctrl) code = codes.with_ctrl;
    if ((mods & keys::alt) && codes.with_alt) code = codes.with_alt;
    return BiosKey::extended(code);
}

// Control bytes that the PC keyboard gives differently: Enter is 13 whether
// the terminal sends CR or LF, Backspace is 8 whether it sends DEL or BS, and
// Ctrl+Space (which terminals send as NUL) is a space.
struct ControlTranslation {
    uint8_t from, to;
};
constexpr ControlTranslation control_translations[] = {{'\n', '\r'}, {0x7F, '\b'}, {0x00, ' '}};

BiosKey plain_character(uint8_t byte) {
    for (const ControlTranslation& t : control_translations)
        if (t.from == byte) return BiosKey::character(t.to);
    return BiosKey::character(byte);
}

bool is_control_letter(uint8_t byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= '_');  // letters and [ \ ] ^ _
}

// The key for a character typed with modifiers. Alt gives the key's Alt code
// where the PC has one, and otherwise the character itself; Ctrl with a
// letter gives its control character; Tab with a modifier is the back-tab
// row (Shift+Tab 15, Ctrl+Tab 148, Alt+Tab 165). A character outside code
// page 437, or one that would only match the glyph of a control code, gives
// nothing: it must not pass for a control key.
std::optional<BiosKey> character_key(char32_t cp, uint8_t mods) {
    if (cp >= 0x80) {
        const int code = cp437::from_code_point(cp);
        if (code < 0x20) return std::nullopt;
        return BiosKey::character(static_cast<uint8_t>(code));
    }
    const auto byte = static_cast<uint8_t>(cp);
    if (mods & keys::alt)
        if (const uint8_t code = keys::alt_code(byte)) return BiosKey::extended(code);
    if (byte == '\t' && mods != 0) return bios_key({Key::back_tab}, mods);
    if ((mods & keys::ctrl) && is_control_letter(byte)) return BiosKey::character(byte & 0x1F);
    return plain_character(byte);
}

// --- mouse ----------------------------------------------------------------------

// The held-state bit of each button number in a report (0 left, 1 middle, 2 right).
constexpr std::array<int16_t, 3> button_bits = {1, 4, 2};

int16_t cell(int64_t coordinate) { return static_cast<int16_t>(std::clamp<int64_t>(coordinate, 1, 0x7FFF)); }

// --- the decoding of one token ----------------------------------------------------

class Decoding {
public:
    // strings_owed: a string is one of the answers on their way; the
    // device-attributes answer that comes behind them ends that.
    Decoding(TerminalFamily family, LocaleCharset charset, int16_t& buttons, bool& strings_owed,
             std::vector<InputEvent>& out, bool no_more_bytes)
        : family_(family),
          charset_(charset),
          buttons_(buttons),
          strings_owed_(strings_owed),
          out_(out),
          no_more_(no_more_bytes) {}

    Step token(Bytes b) { return b[0] == esc ? escape(b) : character(b, 0, 0); }
    // One character of a paste, whatever it is: text, marked as pasted.
    Step pasted_character(Bytes b) {
        pasting_ = true;
        const Step step = character(b, 0, 0);
        pasting_ = false;
        return step;
    }

    // True once after a token opened a bracketed paste.
    bool take_paste_opened() {
        const bool opened = paste_opened_;
        paste_opened_ = false;
        return opened;
    }

private:
    Step escape(Bytes b);
    Step double_escape(Bytes b);
    Step character(Bytes b, std::size_t at, uint8_t mods);
    Step csi(Bytes b, std::size_t at, uint8_t mods);
    Step console_key(Bytes b, std::size_t at, uint8_t mods);
    Step x10_mouse(Bytes b, std::size_t at);
    Step ss3(Bytes b, std::size_t at, uint8_t mods);
    void csi_sequence(const Parameters& p, Bytes intermediates, uint8_t final, uint8_t mods);
    void numbered_key(const Parameters& p, uint8_t final, uint8_t mods);
    void ss3_sequence(const Parameters& p, uint8_t final, uint8_t mods);
    void mouse(uint32_t code, bool released, int64_t col, int64_t row);

    void emit(std::optional<BiosKey> key) {
        if (key) out_.push_back({InputEvent::Kind::key, *key, {}, pasting_});
    }

    TerminalFamily family_;
    LocaleCharset charset_;
    int16_t& buttons_;
    bool& strings_owed_;
    std::vector<InputEvent>& out_;
    bool no_more_;  // the caller waited: what is open now stays open
    bool paste_opened_ = false;
    bool pasting_ = false;
};

// Esc: the Esc key alone, a sequence, a string, or Alt with the next key.
Step Decoding::escape(Bytes b) {
    if (b.size() == 1) {
        if (!no_more_) return incomplete();
        emit(BiosKey::character(esc));
        return done(1);
    }
    if (b[1] == '[') return csi(b, 2, 0);
    if (b[1] == 'O') return ss3(b, 2, 0);
    if (b[1] == esc) return double_escape(b);
    if (strings_owed_ && string_openers.find(static_cast<char>(b[1])) != std::string_view::npos) {
        if (b.size() > 2) return {Step::Outcome::string_opens, 2};
        if (!no_more_) return incomplete();
        // Nothing followed: it was Alt with that character.
    }
    return character(b, 1, keys::alt);
}

// Esc Esc: Alt with a key sequence (rxvt and tmux send Alt+Up as Esc and the
// Up sequence), or else the Esc key, after which the second Esc starts afresh.
Step Decoding::double_escape(Bytes b) {
    if (b.size() == 2 && !no_more_) return incomplete();
    const bool sequence_follows = b.size() > 2 && (b[2] == '[' || b[2] == 'O');
    if (sequence_follows && !(b.size() == 3 && no_more_)) {
        const std::size_t before = out_.size();
        const Step step = b[2] == '[' ? csi(b, 3, keys::alt) : ss3(b, 3, keys::alt);
        // A sequence that is no key (the terminal's answer to a question, a
        // position report) does not take the Esc along: the Esc was typed
        // before the answer came.
        if (step.outcome != Step::Outcome::done || out_.size() != before) return step;
    }
    emit(BiosKey::character(esc));
    return done(1);
}

// One character at `at`: ASCII, a control character or UTF-8. A high byte on
// its own that is no UTF-8 character is the eighth-bit form of Alt, but only
// when nothing follows it before the caller gives up waiting: inside a stream
// it is broken UTF-8 and dropped, and the bytes after it are read afresh.
Step Decoding::character(Bytes b, std::size_t at, uint8_t mods) {
    const uint8_t lead = b[at];
    if (lead < 0x80) {
        emit(character_key(lead, mods));
        return done(at + 1);
    }
    if (charset_ != LocaleCharset::utf8) {
        // One byte, one character of the locale's set (the C1 range and
        // undefined bytes give nothing).
        if (const char32_t cp = code_point_of_byte(charset_, lead)) emit(character_key(cp, mods));
        return done(at + 1);
    }
    const utf8::Decoded read = utf8::decode(b.subspan(at));
    switch (read.status) {
        case utf8::Decoded::Status::complete:
            emit(character_key(read.code_point, mods));
            return done(at + read.length);
        case utf8::Decoded::Status::invalid:
            if (read.length > 1 || at + 1 < b.size()) return done(at + read.length);
            break;
        case utf8::Decoded::Status::truncated:
            if (read.length > 1) return no_more_ ? done(b.size()) : incomplete();
            break;
    }
    if (!no_more_) return incomplete();
    if (const uint8_t code = keys::alt_code(lead & 0x7F)) emit(BiosKey::extended(code));
    return done(at + 1);
}

// CSI: `at` is just past the '['.
Step Decoding::csi(Bytes b, std::size_t at, uint8_t mods) {
    const std::size_t n = b.size();
    if (at == n) {
        if (!no_more_) return incomplete();
        emit(character_key('[', keys::alt));  // Esc [ alone was Alt+[
        return done(n);
    }
    if (b[at] == '[') return console_key(b, at + 1, mods);
    if (b[at] == 'M') return x10_mouse(b, at + 1);

    std::size_t end = at;
    while (end < n && end < max_length && is_parameter(b[end])) ++end;
    const std::size_t parameters_end = end;
    // rxvt ends a numbered key with '$' for Shift, which is otherwise an
    // intermediate byte: after a plain number it ends the sequence.
    const bool rxvt_shift = end < n && b[end] == '$' && end > at && all_digits(b.subspan(at, end - at));
    if (!rxvt_shift)
        while (end < n && end < max_length && is_intermediate(b[end])) ++end;
    if (end == max_length) return {Step::Outcome::too_long, max_length};
    if (end == n) return no_more_ ? done(n) : incomplete();
    const uint8_t final = b[end];
    if (!rxvt_shift && !is_final(final)) return done(end);  // broken off: the byte is read afresh
    csi_sequence(read_parameters(b.subspan(at, parameters_end - at)),
                 b.subspan(parameters_end, end - parameters_end), final, mods);
    return done(end + 1);
}

// The Linux console's CSI [ and a letter.
Step Decoding::console_key(Bytes b, std::size_t at, uint8_t mods) {
    if (at == b.size()) return no_more_ ? done(at) : incomplete();
    if (!is_final(b[at])) return done(at);
    if (const auto* form = find_final(keys::console_letters, b[at])) emit(bios_key(form->press, mods));
    return done(at + 1);
}

// CSI M and three bytes, each offset by 32: button, column, row.
Step Decoding::x10_mouse(Bytes b, std::size_t at) {
    if (at + 3 > b.size()) return no_more_ ? done(b.size()) : incomplete();
    if (b[at] >= 32) mouse(b[at] - 32u, false, b[at + 1] - 32, b[at + 2] - 32);
    return done(at + 3);
}

void Decoding::csi_sequence(const Parameters& p, Bytes intermediates, uint8_t final, uint8_t mods) {
    if (p.marker == '?' && final == 'c' && intermediates.empty()) {
        // The answer to a device-attributes request, however many attributes
        // it lists (xterm gives a dozen). One behind an Esc the user typed is
        // taken out before it gets here (KeyDecoder::run). The strings
        // owed came before it.
        out_.push_back({InputEvent::Kind::attributes, {}, {}});
        strings_owed_ = false;
        return;
    }
    if (p.malformed || !intermediates.empty()) return;
    if (p.marker == '<') {  // SGR mouse: CSI < button ; column ; row, M pressed or moved, m released
        if ((final == 'M' || final == 'm') && p.count == 3) mouse(p[0], final == 'm', p[1], p[2]);
        return;
    }
    if (p.marker != 0) return;  // other answers to questions: modes, reports
    if (final == 'M') {         // urxvt's mouse: CSI button+32 ; column ; row M
        if (p.count == 3 && p[0] >= 32) mouse(p[0] - 32, false, p[1], p[2]);
        return;
    }
    if (final == 'u') {  // a character with modifiers: CSI code ; m u
        if (p.count >= 1 && p.count <= 3 && p.given[0])
            emit(character_key(p[0], mods | (p.count >= 2 ? mods_from_parameter(p[1]) : 0)));
        return;
    }
    if (find_final(keys::number_suffixes, final) != nullptr) {
        numbered_key(p, final, mods);
        return;
    }
    if (const auto* form = find_final(keys::csi_letters, final))
        if (const auto letter_mods = letter_modifiers(p)) emit(bios_key(form->press, *letter_mods | mods));
}

// CSI n ~ and its forms: n;m ~ from xterm, n$ n^ n@ from rxvt, and xterm's
// 27;m;code ~ for a character with modifiers.
void Decoding::numbered_key(const Parameters& p, uint8_t final, uint8_t mods) {
    if (final == '~' && p.count == 1 && p[0] == paste_opener) {
        paste_opened_ = true;
        return;
    }
    if (final == '~' && p.count == 3 && p[0] == 27) {
        emit(character_key(p[2], mods | mods_from_parameter(p[1])));
        return;
    }
    const bool with_modifier = final == '~' && p.count == 2 && is_modifier(p[1]);
    if (p.count != 1 && !with_modifier) return;
    const keys::NumberForm* form = find_number(p[0]);
    if (form == nullptr) return;  // bracketed paste marks among others: the text between passes as typed
    mods |= find_final(keys::number_suffixes, final)->mods;
    if (with_modifier) mods |= mods_from_parameter(p[1]);
    const bool shifted_rows = final == '~' && !with_modifier &&
                              (family_ == TerminalFamily::rxvt || family_ == TerminalFamily::linux_console);
    emit(bios_key(shifted_rows ? form->press_on_shifted_rows : form->press, mods));
}

// SS3: `at` is just past the 'O'.
Step Decoding::ss3(Bytes b, std::size_t at, uint8_t mods) {
    const std::size_t n = b.size();
    if (at == n) {
        if (!no_more_) return incomplete();
        emit(character_key('O', keys::alt));  // Esc O alone was Alt+O
        return done(n);
    }
    std::size_t end = at;
    while (end < n && end < max_length && is_parameter(b[end])) ++end;
    if (end == max_length) return {Step::Outcome::too_long, max_length};
    if (end == n) return no_more_ ? done(n) : incomplete();
    if (!is_final(b[end])) {
        if (end > at) return done(end);       // broken off
        emit(character_key('O', keys::alt));  // Alt+O, and the byte after it afresh
        return done(at);
    }
    ss3_sequence(read_parameters(b.subspan(at, end - at)), b[end], mods);
    return done(end + 1);
}

void Decoding::ss3_sequence(const Parameters& p, uint8_t final, uint8_t mods) {
    if (p.malformed || p.marker != 0) return;
    const auto letter_mods = letter_modifiers(p);
    if (!letter_mods) return;
    if (const auto* form = find_final(keys::ss3_letters, final)) {
        emit(bios_key(form->press, *letter_mods | mods));
    } else if (const auto* pad = find_final(keys::ss3_keypad, final)) {
        emit(character_key(static_cast<uint8_t>(pad->character), *letter_mods | mods));
    }
}

// One mouse report. Bit 5 of the button code marks motion, bit 6 the wheel
// (0 a step up, 1 down, 2 and 3 sideways) and bit 7 the extra buttons, which
// are no buttons of the PC's mouse. Code 3 (X10 and urxvt's release, or
// motion with nothing held) releases them all.
void Decoding::mouse(uint32_t code, bool released, int64_t col, int64_t row) {
    const uint32_t button = code & 3;
    int16_t wheel = 0;
    if ((code & (64 | 128)) == 64 && !released && button < 2) wheel = button == 0 ? -1 : 1;
    if ((code & (64 | 128)) == 0) {
        if (button == 3) {
            buttons_ = 0;
        } else if (released) {
            buttons_ = static_cast<int16_t>(buttons_ & ~button_bits[button]);
        } else {
            buttons_ = static_cast<int16_t>(buttons_ | button_bits[button]);
        }
    }
    out_.push_back({InputEvent::Kind::mouse, {}, {buttons_, cell(col), cell(row), wheel}});
}

// The length of a whole device-attributes answer (CSI ? digits and ; c) at
// the front of b; 0 where there is none, or not all of it yet.
std::size_t attributes_answer_length(Bytes b) {
    if (b.size() < 4 || b[0] != esc || b[1] != '[' || b[2] != answer_marker) return 0;
    for (std::size_t i = 3; i < b.size() && i < max_length; ++i) {
        if (b[i] == 'c') return i + 1;
        if ((b[i] < '0' || b[i] > '9') && b[i] != ';') return 0;
    }
    return 0;
}

// Where the terminal's answer stands in a paste's bytes: at their front, or
// behind the start of the end mark (the answer went out between two pieces
// of a paste that some terminal sent in pieces). waiting: the bytes end in
// what may still become one.
struct AnswerInPaste {
    std::size_t at = 0;
    std::size_t length = 0;
    bool waiting = false;
};

// True when b is the start of a device-attributes answer and no more.
bool answer_begins(Bytes b) {
    if (b.empty() || b[0] != esc || b.size() >= max_length) return false;
    if (b.size() > 1 && b[1] != '[') return false;
    if (b.size() > 2 && b[2] != answer_marker) return false;
    for (std::size_t i = 3; i < b.size(); ++i)
        if ((b[i] < '0' || b[i] > '9') && b[i] != ';') return false;
    return true;
}

AnswerInPaste answer_in_paste(Bytes b) {
    std::size_t mark = 0;  // how much of the end mark the bytes begin with
    while (mark + 1 < paste_end.size() && mark < b.size() && b[mark] == static_cast<uint8_t>(paste_end[mark]))
        ++mark;
    for (const std::size_t at : {std::size_t{0}, mark}) {
        if (at >= b.size() || (at > 0 && b[at] != esc)) continue;
        if (const std::size_t length = attributes_answer_length(b.subspan(at))) return {at, length, false};
        if (answer_begins(b.subspan(at))) return {at, 0, true};
    }
    return {};
}

}  // namespace

// --- the decoder ------------------------------------------------------------------

KeyDecoder::KeyDecoder(TerminalFamily family, int escape_delay_ms, LocaleCharset charset)
    : family_(family), escape_delay_ms_(escape_delay_ms), charset_(charset) {
    // Room for what a read brings but a paste: the memory in use then stays
    // the same however keys and answers happen to come in together.
    buffer_.reserve(reserved_bytes);
}

void KeyDecoder::feed(std::span<const uint8_t> bytes, int64_t arrival_ms, std::vector<InputEvent>& out) {
    if (in_paste_ && !bytes.empty() && arrival_ms - last_arrival_ms_ >= paste_idle_ms) {
        // A paste whose end mark was lost would type every later key as
        // characters: one that stayed quiet this long is over. What it left
        // waiting is its last characters, or a piece of its end mark.
        run(true, out);
        in_paste_ = false;
    }
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    if (!bytes.empty()) last_arrival_ms_ = arrival_ms;
    run(false, out);
}

bool KeyDecoder::pending() const { return !buffer_.empty() || skip_ != Skip::none; }

int64_t KeyDecoder::decision_due_ms(bool answer_on_its_way) const {
    // Inside a paste the Esc delay does not apply: the rest of the end mark
    // may come as late as any other piece of the paste.
    if (in_paste_) return last_arrival_ms_ + paste_idle_ms;
    return last_arrival_ms_ +
           (answer_on_its_way ? std::max(answer_delay_ms, escape_delay_ms_) : escape_delay_ms_);
}

void KeyDecoder::drop_unfinished_answer() {
    const auto last_esc = std::find(buffer_.rbegin(), buffer_.rend(), esc);
    if (last_esc == buffer_.rend()) return;
    const std::size_t from = buffer_.size() - 1 - static_cast<std::size_t>(last_esc - buffer_.rbegin());
    const Bytes start(buffer_.data() + from, buffer_.size() - from);
    if (start.size() > 1 && start[1] != '[') return;
    if (start.size() > 2 && start[2] != answer_marker) return;
    for (std::size_t i = 3; i < start.size(); ++i)
        if ((start[i] < '0' || start[i] > '9') && start[i] != ';') return;
    buffer_.resize(from);
}

void KeyDecoder::expire(std::vector<InputEvent>& out) {
    run(true, out);
    in_paste_ = false;  // inside a paste, the wait was the paste's own: it is over
    buffer_.clear();    // an Esc at the very end of a skipped string
    skip_ = Skip::none;
}

void KeyDecoder::run(bool no_more_bytes, std::vector<InputEvent>& out) {
    Decoding decoding(family_, charset_, mouse_buttons_, strings_owed_, out, no_more_bytes);
    std::size_t at = 0;
    while (at < buffer_.size()) {
        const std::span<const uint8_t> rest(buffer_.data() + at, buffer_.size() - at);
        if (skip_ != Skip::none) {
            at += skip(rest, no_more_bytes);
            if (skip_ != Skip::none) break;
            continue;
        }
        if (in_paste_ && answers_owed_) {
            // The terminal may answer between two pieces of a paste: the
            // answer is not typed, and not taken either (a paste could have
            // brought it as well).
            const AnswerInPaste answer = answer_in_paste(rest);
            if (answer.waiting && !no_more_bytes) break;
            if (answer.length > 0) {
                const auto from = buffer_.begin() + static_cast<std::ptrdiff_t>(at + answer.at);
                buffer_.erase(from, from + static_cast<std::ptrdiff_t>(answer.length));
                continue;
            }
        }
        if (in_paste_) {
            const std::size_t taken = pasted(rest, no_more_bytes, out);
            if (taken == 0) break;
            at += taken;
            continue;
        }
        if (rest.size() > 1 && rest[0] == esc) {
            // The terminal's answer landed behind an Esc the user typed: the
            // answer goes out, and the Esc waits on for the rest of its key
            // (a cursor key split on its way) or for its time to be up.
            if (const std::size_t answer = attributes_answer_length(rest.subspan(1))) {
                out.push_back({InputEvent::Kind::attributes, {}, {}});
                const auto from = buffer_.begin() + static_cast<std::ptrdiff_t>(at + 1);
                buffer_.erase(from, from + static_cast<std::ptrdiff_t>(answer));
                continue;
            }
        }
        const Step step = decoding.token(rest);
        if (step.outcome == Step::Outcome::incomplete) break;
        if (step.outcome == Step::Outcome::string_opens) skip_ = Skip::string;
        if (step.outcome == Step::Outcome::too_long) skip_ = Skip::sequence;
        if (decoding.take_paste_opened()) in_paste_ = true;
        at += step.consumed;
    }
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(at));
}

// One piece of a paste: its end mark, which ends it, or one character; 0 while
// the bytes end in what may still become the end mark. When no more bytes
// come (the paste's own wait is over), a piece of the end mark types nothing
// and ends the paste; any other bytes waiting are characters.
std::size_t KeyDecoder::pasted(std::span<const uint8_t> bytes, bool no_more_bytes,
                               std::vector<InputEvent>& out) {
    const std::size_t common = std::min(bytes.size(), paste_end.size());
    const bool may_be_end =
        std::equal(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(common), paste_end.begin());
    if (may_be_end && (common == paste_end.size() || no_more_bytes)) {
        in_paste_ = false;
        return common;
    }
    if (may_be_end) return 0;
    Decoding decoding(family_, charset_, mouse_buttons_, strings_owed_, out, no_more_bytes);
    const Step step = decoding.pasted_character(bytes);
    return step.outcome == Step::Outcome::incomplete ? 0 : step.consumed;
}

// Skips what is being skipped and says how many bytes went. A long sequence
// ends with its final byte; anything else ends it and is read afresh. A
// string ends with BEL, Esc \, CAN or SUB; an Esc with anything else after it
// ends the string and starts what comes next.
std::size_t KeyDecoder::skip(std::span<const uint8_t> bytes, bool no_more_bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const uint8_t b = bytes[i];
        if (skip_ == Skip::sequence) {
            if (is_parameter(b) || is_intermediate(b)) continue;
            skip_ = Skip::none;
            return is_final(b) ? i + 1 : i;
        }
        if (b == bel || b == can || b == sub) {
            skip_ = Skip::none;
            return i + 1;
        }
        if (b == esc) {
            if (i + 1 == bytes.size()) return no_more_bytes ? i + 1 : i;  // wait for the byte after it
            skip_ = Skip::none;
            return bytes[i + 1] == '\\' ? i + 2 : i;
        }
    }
    return bytes.size();
}

}  // namespace kombi::terminal
