// Every key in every form the common terminals send it, as the BIOS gives it.
#include <gtest/gtest.h>

#include "decoder_harness.h"
#include "kombi/base/bios_keys.h"

namespace kombi::terminal {
namespace {

using namespace std::string_view_literals;

struct KeyCase {
    std::string_view bytes;
    Events events;
};

// Complete keys: each gives its events at once, with nothing left waiting,
// in every terminal family.
const std::vector<KeyCase>& complete_keys() {
    // clang-format off
    static const std::vector<KeyCase> cases = {
        // characters and control characters
        {"a", {character('a')}},
        {"Z", {character('Z')}},
        {" ", {character(' ')}},
        {"~", {character('~')}},
        {"\r", {key(bios_keys::enter)}},
        {"\n", {key(bios_keys::enter)}},
        {"\x7f", {key(bios_keys::backspace)}},
        {"\x08", {key(bios_keys::backspace)}},
        {"\t", {key(bios_keys::tab)}},
        {"\x01", {character(1)}},
        {"\x03", {key(bios_keys::ctrl_c)}},
        {"\x19", {key(bios_keys::ctrl_y)}},
        {"\x1a", {character(26)}},
        {"\x1c", {character(28)}},
        {"\0"sv, {character(' ')}},  // Ctrl+Space
        // UTF-8 to code page 437
        {"ä", {character(132)}},
        {"Ü", {character(154)}},
        {"ü", {character(129)}},
        {"ß", {character(225)}},
        {"é", {character(130)}},
        {"░", {character(176)}},
        {"⌂", {character(127)}},
        {"€", {}},   // not in code page 437
        {"😀", {}},  // nor this
        {"☺", {}},   // the glyph of code 1 must not pass for Ctrl+A
        // cursor keys: CSI, SS3 (cursor key mode)
        {"\x1b[A", {key(bios_keys::up)}},
        {"\x1b[B", {key(bios_keys::down)}},
        {"\x1b[C", {key(bios_keys::right)}},
        {"\x1b[D", {key(bios_keys::left)}},
        {"\x1bOA", {key(bios_keys::up)}},
        {"\x1bOB", {key(bios_keys::down)}},
        {"\x1bOC", {key(bios_keys::right)}},
        {"\x1bOD", {key(bios_keys::left)}},
        // Home and End in all their forms
        {"\x1b[H", {key(bios_keys::home)}},
        {"\x1b[F", {key(bios_keys::end)}},
        {"\x1bOH", {key(bios_keys::home)}},
        {"\x1bOF", {key(bios_keys::end)}},
        {"\x1b[1~", {key(bios_keys::home)}},
        {"\x1b[4~", {key(bios_keys::end)}},
        {"\x1b[7~", {key(bios_keys::home)}},
        {"\x1b[8~", {key(bios_keys::end)}},
        // editing keys
        {"\x1b[2~", {key(bios_keys::ins)}},
        {"\x1b[3~", {key(bios_keys::del)}},
        {"\x1b[5~", {key(bios_keys::pgup)}},
        {"\x1b[6~", {key(bios_keys::pgdn)}},
        // the keypad's middle key
        {"\x1b[E", {key(bios_keys::begin)}},
        {"\x1bOE", {key(bios_keys::begin)}},
        {"\x1b[G", {key(bios_keys::begin)}},
        // F1-F10: SS3, the numbered forms, the Linux console's CSI [
        {"\x1bOP", {key(bios_keys::f1)}},
        {"\x1bOQ", {key(bios_keys::f2)}},
        {"\x1bOR", {key(bios_keys::f3)}},
        {"\x1bOS", {key(bios_keys::f4)}},
        {"\x1b[11~", {key(bios_keys::f1)}},
        {"\x1b[12~", {key(bios_keys::f2)}},
        {"\x1b[13~", {key(bios_keys::f3)}},
        {"\x1b[14~", {key(bios_keys::f4)}},
        {"\x1b[15~", {key(bios_keys::f5)}},
        {"\x1b[17~", {key(bios_keys::f6)}},
        {"\x1b[18~", {key(bios_keys::f7)}},
        {"\x1b[19~", {key(bios_keys::f8)}},
        {"\x1b[20~", {key(bios_keys::f9)}},
        {"\x1b[21~", {key(bios_keys::f10)}},
        {"\x1b[[A", {key(bios_keys::f1)}},
        {"\x1b[[B", {key(bios_keys::f2)}},
        {"\x1b[[C", {key(bios_keys::f3)}},
        {"\x1b[[D", {key(bios_keys::f4)}},
        {"\x1b[[E", {key(bios_keys::f5)}},
        // Shift+F1-F10: xterm's modifier 2, and the rows F13-F20 for F3-F10
        {"\x1b[1;2P", {key(bios_keys::shift_f1)}},
        {"\x1b[1;2Q", {key(bios_keys::shift_f2)}},
        {"\x1b[1;2R", {key(bios_keys::shift_f3)}},
        {"\x1b[1;2S", {key(bios_keys::shift_f4)}},
        {"\x1b[15;2~", {key(bios_keys::shift_f5)}},
        {"\x1b[21;2~", {key(bios_keys::shift_f10)}},
        {"\x1bO2P", {key(bios_keys::shift_f1)}},
        {"\x1b[25~", {key(bios_keys::shift_f3)}},
        {"\x1b[26~", {key(bios_keys::shift_f4)}},
        {"\x1b[28~", {key(bios_keys::shift_f5)}},
        {"\x1b[29~", {key(bios_keys::shift_f6)}},
        {"\x1b[31~", {key(bios_keys::shift_f7)}},
        {"\x1b[32~", {key(bios_keys::shift_f8)}},
        {"\x1b[33~", {key(bios_keys::shift_f9)}},
        {"\x1b[34~", {key(bios_keys::shift_f10)}},
        // Ctrl+F1-F10: modifier 5, rxvt's ^
        {"\x1b[1;5P", {key(bios_keys::ctrl_f1)}},
        {"\x1b[1;5S", {key(bios_keys::ctrl_f4)}},
        {"\x1b[15;5~", {key(bios_keys::ctrl_f5)}},
        {"\x1b[21;5~", {key(bios_keys::ctrl_f10)}},
        {"\x1b[11^", {key(bios_keys::ctrl_f1)}},
        {"\x1b[21^", {key(bios_keys::ctrl_f10)}},
        // Alt+F1-F10: modifier 3, or Esc before the key
        {"\x1b[1;3P", {key(bios_keys::alt_f1)}},
        {"\x1b[1;3Q", {key(bios_keys::alt_f2)}},
        {"\x1b[17;3~", {key(bios_keys::alt_f6)}},
        {"\x1b[21;3~", {key(bios_keys::alt_f10)}},
        {"\x1b\x1bOP", {key(bios_keys::alt_f1)}},
        {"\x1b\x1b[11~", {key(bios_keys::alt_f1)}},
        {"\x1b\x1b[21~", {key(bios_keys::alt_f10)}},
        // F11 and F12 with modifiers (unmodified they depend on the family)
        {"\x1b[23;2~", {key(bios_keys::shift_f11)}},
        {"\x1b[24;2~", {key(bios_keys::shift_f12)}},
        {"\x1b[23;5~", {key(bios_keys::ctrl_f11)}},
        {"\x1b[24;5~", {key(bios_keys::ctrl_f12)}},
        {"\x1b[23;3~", {key(bios_keys::alt_f11)}},
        {"\x1b[24;3~", {key(bios_keys::alt_f12)}},
        {"\x1b[23$", {key(bios_keys::shift_f11)}},
        {"\x1b[24$", {key(bios_keys::shift_f12)}},
        {"\x1b[23^", {key(bios_keys::ctrl_f11)}},
        // Shift+Tab, Ctrl+Tab
        {"\x1b[Z", {key(bios_keys::back_tab)}},
        {"\x1b[27;2;9~", {key(bios_keys::back_tab)}},
        {"\x1b[9;2u", {key(bios_keys::back_tab)}},
        {"\x1b[9;5u", {key(bios_keys::ctrl_tab)}},
        // Ctrl with cursor and editing keys: xterm, older xterm, rxvt
        {"\x1b[1;5D", {key(bios_keys::ctrl_left)}},
        {"\x1b[1;5C", {key(bios_keys::ctrl_right)}},
        {"\x1b[1;5A", {key(bios_keys::ctrl_up)}},
        {"\x1b[1;5B", {key(bios_keys::ctrl_down)}},
        {"\x1b[5D", {key(bios_keys::ctrl_left)}},
        {"\x1bO5C", {key(bios_keys::ctrl_right)}},
        {"\x1bOd", {key(bios_keys::ctrl_left)}},
        {"\x1bOc", {key(bios_keys::ctrl_right)}},
        {"\x1bOa", {key(bios_keys::ctrl_up)}},
        {"\x1bOb", {key(bios_keys::ctrl_down)}},
        {"\x1b[1;5H", {key(bios_keys::ctrl_home)}},
        {"\x1b[1;5F", {key(bios_keys::ctrl_end)}},
        {"\x1b[1;5~", {key(bios_keys::ctrl_home)}},
        {"\x1b[4;5~", {key(bios_keys::ctrl_end)}},
        {"\x1b[7^", {key(bios_keys::ctrl_home)}},
        {"\x1b[8^", {key(bios_keys::ctrl_end)}},
        {"\x1b[5;5~", {key(bios_keys::ctrl_pgup)}},
        {"\x1b[6;5~", {key(bios_keys::ctrl_pgdn)}},
        {"\x1b[5^", {key(bios_keys::ctrl_pgup)}},
        {"\x1b[6^", {key(bios_keys::ctrl_pgdn)}},
        {"\x1b[2;5~", {key(bios_keys::ctrl_ins)}},
        {"\x1b[3;5~", {key(bios_keys::ctrl_del)}},
        {"\x1b[2^", {key(bios_keys::ctrl_ins)}},
        {"\x1b[3^", {key(bios_keys::ctrl_del)}},
        {"\x1b[1;5E", {key(bios_keys::ctrl_begin)}},
        // Shift with cursor and editing keys gives the plain key
        {"\x1b[1;2A", {key(bios_keys::up)}},
        {"\x1b[1;2D", {key(bios_keys::left)}},
        {"\x1b[a", {key(bios_keys::up)}},
        {"\x1b[b", {key(bios_keys::down)}},
        {"\x1b[c", {key(bios_keys::right)}},
        {"\x1b[d", {key(bios_keys::left)}},
        {"\x1b[1;2H", {key(bios_keys::home)}},
        {"\x1b[7$", {key(bios_keys::home)}},
        {"\x1b[8$", {key(bios_keys::end)}},
        {"\x1b[3;2~", {key(bios_keys::del)}},
        {"\x1b[3$", {key(bios_keys::del)}},
        {"\x1b[6$", {key(bios_keys::pgdn)}},
        // Ctrl+Shift counts as Ctrl; Ctrl+Alt as Alt
        {"\x1b[1;6P", {key(bios_keys::ctrl_f1)}},
        {"\x1b[11@", {key(bios_keys::ctrl_f1)}},
        {"\x1b[1;6D", {key(bios_keys::ctrl_left)}},
        {"\x1b[1;7D", {key(bios_keys::alt_left)}},
        // Alt with cursor and editing keys: modifier 3, Meta (9), or Esc before the key
        {"\x1b[1;3A", {key(bios_keys::alt_up)}},
        {"\x1b[1;3B", {key(bios_keys::alt_down)}},
        {"\x1b[1;3D", {key(bios_keys::alt_left)}},
        {"\x1b[1;3C", {key(bios_keys::alt_right)}},
        {"\x1b[1;9A", {key(bios_keys::alt_up)}},
        {"\x1b\x1b[A", {key(bios_keys::alt_up)}},
        {"\x1b\x1bOB", {key(bios_keys::alt_down)}},
        {"\x1b\x1b[D", {key(bios_keys::alt_left)}},
        {"\x1b[1;3H", {key(bios_keys::alt_home)}},
        {"\x1b[1;3F", {key(bios_keys::alt_end)}},
        {"\x1b[5;3~", {key(bios_keys::alt_pgup)}},
        {"\x1b[6;3~", {key(bios_keys::alt_pgdn)}},
        {"\x1b[2;3~", {key(bios_keys::alt_ins)}},
        {"\x1b[3;3~", {key(bios_keys::alt_del)}},
        {"\x1b\x1b[3~", {key(bios_keys::alt_del)}},
        // Alt with a character: Esc before it
        {"\x1b" "a", {key(bios_keys::alt('a'))}},
        {"\x1b" "A", {key(bios_keys::alt('a'))}},
        {"\x1bq", {key(bios_keys::alt('q'))}},
        {"\x1bp", {key(bios_keys::alt('p'))}},
        {"\x1bl", {key(bios_keys::alt('l'))}},
        {"\x1bz", {key(bios_keys::alt('z'))}},
        {"\x1bm", {key(bios_keys::alt('m'))}},
        {"\x1bx", {key(bios_keys::alt('x'))}},
        {"\x1b" "1", {key(bios_keys::alt('1'))}},
        {"\x1b" "9", {key(bios_keys::alt('9'))}},
        {"\x1b" "0", {key(bios_keys::alt('0'))}},
        {"\x1b-", {extended(130)}},
        {"\x1b=", {extended(131)}},
        {"\x1b;", {extended(39)}},
        {"\x1b,", {extended(51)}},
        {"\x1b/", {extended(53)}},
        // Alt with a key that has no Alt code gives the key itself
        {"\x1b!", {character('!')}},
        {"\x1b ", {character(' ')}},
        {"\x1bä", {character(132)}},
        {"\x1b\r", {key(bios_keys::enter)}},
        {"\x1b\x7f", {key(bios_keys::backspace)}},
        {"\x1b\x1b" "a", {key(bios_keys::esc), key(bios_keys::alt('a'))}},  // Esc, then Alt+A
        // a character with modifiers: CSI code;m u and xterm's 27;m;code ~
        {"\x1b[97u", {character('a')}},
        {"\x1b[97;3u", {key(bios_keys::alt('a'))}},
        {"\x1b[97;5u", {character(1)}},
        {"\x1b[27u", {key(bios_keys::esc)}},
        {"\x1b[228u", {character(132)}},
        {"\x1b[27;5;97~", {character(1)}},
        {"\x1b[27;3;49~", {key(bios_keys::alt('1'))}},
        // the keypad in application mode
        {"\x1bOM", {key(bios_keys::enter)}},
        {"\x1bOp", {character('0')}},
        {"\x1bOy", {character('9')}},
        {"\x1bOk", {character('+')}},
        {"\x1bOX", {character('=')}},
    };
    // clang-format on
    return cases;
}

TEST(KeyDecoderKeys, EveryFormGivesItsKeyAtOnceInEveryFamily) {
    for (TerminalFamily family : all_families) {
        for (const KeyCase& c : complete_keys()) {
            SCOPED_TRACE(testing::PrintToString(family) + " " + shown(c.bytes));
            KeyDecoder decoder(family);
            EXPECT_EQ(feed(decoder, c.bytes), c.events);
            EXPECT_FALSE(decoder.pending());
        }
    }
}

TEST(KeyDecoderKeys, EverySplitOfARead) {
    for (const KeyCase& c : complete_keys()) {
        for (std::size_t at = 0; at <= c.bytes.size(); ++at) {
            SCOPED_TRACE(shown(c.bytes) + " split at " + std::to_string(at));
            EXPECT_EQ(decode_split(c.bytes, at), c.events);
        }
        SCOPED_TRACE(shown(c.bytes) + " byte by byte");
        EXPECT_EQ(decode_bytewise(c.bytes), c.events);
    }
}

TEST(KeyDecoderKeys, AllKeysInOneReadComeInOrder) {
    std::string all;
    Events expected;
    for (const KeyCase& c : complete_keys()) {
        all += c.bytes;
        expected.insert(expected.end(), c.events.begin(), c.events.end());
    }
    EXPECT_EQ(decode(all), expected);
    EXPECT_EQ(decode_bytewise(all), expected);
}

// Where terminals disagree, the family decides: rxvt and the Linux console
// send F11 and F12 numbers for Shift+F1 and Shift+F2.
TEST(KeyDecoderKeys, TheFamilyDecidesBetweenF11AndShiftF1) {
    struct Case {
        std::string_view bytes;
        uint8_t shifted_rows;  // rxvt, Linux console
        uint8_t own_keys;      // xterm, VTE, tmux and screen, the rest
    };
    const Case cases[] = {
        {"\x1b[23~", 84, 133},
        {"\x1b[24~", 85, 134},
    };
    for (const Case& c : cases) {
        for (TerminalFamily family : all_families) {
            SCOPED_TRACE(testing::PrintToString(family) + " " + shown(c.bytes));
            const bool shifted = family == TerminalFamily::rxvt || family == TerminalFamily::linux_console;
            EXPECT_EQ(decode(c.bytes, family), Events{extended(shifted ? c.shifted_rows : c.own_keys)});
        }
    }
}

// Esc and a printable character is Alt with that key, and the keys typed
// behind it are kept, in one read, split anywhere or a byte at a time: also
// after P ] X _ ^, which open a string only while the terminal is answering.
// ('[' and 'O' are excluded: Esc [ B is Down.)
TEST(KeyDecoderKeys, AltKeysKeepTheKeysBehindThem) {
    const Events behind = {character('B'), character('o'), character('b'), key(bios_keys::enter)};
    for (int c = 0x20; c < 0x7F; ++c) {
        if (c == '[' || c == 'O') continue;
        const std::string alt = {'\x1b', static_cast<char>(c)};
        KeyDecoder alone(TerminalFamily::xterm);
        Events expected = feed(alone, alt);  // Alt with the key, as when nothing follows
        const Events decided = expire(alone);
        expected.insert(expected.end(), decided.begin(), decided.end());
        ASSERT_FALSE(expected.empty()) << shown(alt);
        expected.insert(expected.end(), behind.begin(), behind.end());
        const std::string bytes = alt + "Bob\r";
        SCOPED_TRACE(shown(bytes));
        EXPECT_EQ(decode(bytes), expected);
        EXPECT_EQ(decode_bytewise(bytes), expected);
        for (std::size_t at = 1; at < bytes.size(); ++at) EXPECT_EQ(decode_split(bytes, at), expected) << at;
    }
}

// While the terminal answers a question with a string, Esc P opens that
// string; the device-attributes answer behind it ends the wait for strings,
// and Alt+Shift+P is a key again.
TEST(KeyDecoderKeys, AStringIsOnlyAnAnswerUntilTheAnswersAreIn) {
    const std::string bytes = "\x1bP1$r2 q\x1b\\\x1b[?62;22c\x1bPBob\r";
    const Events expected = {InputEvent{InputEvent::Kind::attributes, {}, {}},
                             key(bios_keys::alt('p')),
                             character('B'),
                             character('o'),
                             character('b'),
                             key(bios_keys::enter)};
    EXPECT_EQ(decode(bytes, TerminalFamily::xterm, true), expected);
    EXPECT_EQ(decode_bytewise(bytes, TerminalFamily::xterm, true), expected);
}

}  // namespace
}  // namespace kombi::terminal
