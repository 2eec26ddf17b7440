// Every key in every form the common terminals send it, as the BIOS gives it.
#include <gtest/gtest.h>

#include "decoder_harness.h"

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
    static const std::vector<KeyCase> cases = {
        // characters and control characters
        {"a", {character('a')}},
        {"Z", {character('Z')}},
        {" ", {character(' ')}},
        {"~", {character('~')}},
        {"\r", {character(13)}},
        {"\n", {character(13)}},
        {"\x7f", {character(8)}},
        {"\x08", {character(8)}},
        {"\t", {character(9)}},
        {"\x01", {character(1)}},
        {"\x03", {character(3)}},
        {"\x19", {character(25)}},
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
        {"\x1b[A", {extended(72)}},
        {"\x1b[B", {extended(80)}},
        {"\x1b[C", {extended(77)}},
        {"\x1b[D", {extended(75)}},
        {"\x1bOA", {extended(72)}},
        {"\x1bOB", {extended(80)}},
        {"\x1bOC", {extended(77)}},
        {"\x1bOD", {extended(75)}},
        // Home and End in all their forms
        {"\x1b[H", {extended(71)}},
        {"\x1b[F", {extended(79)}},
        {"\x1bOH", {extended(71)}},
        {"\x1bOF", {extended(79)}},
        {"\x1b[1~", {extended(71)}},
        {"\x1b[4~", {extended(79)}},
        {"\x1b[7~", {extended(71)}},
        {"\x1b[8~", {extended(79)}},
        // editing keys
        {"\x1b[2~", {extended(82)}},
        {"\x1b[3~", {extended(83)}},
        {"\x1b[5~", {extended(73)}},
        {"\x1b[6~", {extended(81)}},
        // the keypad's middle key
        {"\x1b[E", {extended(76)}},
        {"\x1bOE", {extended(76)}},
        {"\x1b[G", {extended(76)}},
        // F1-F10: SS3, the numbered forms, the Linux console's CSI [
        {"\x1bOP", {extended(59)}},
        {"\x1bOQ", {extended(60)}},
        {"\x1bOR", {extended(61)}},
        {"\x1bOS", {extended(62)}},
        {"\x1b[11~", {extended(59)}},
        {"\x1b[12~", {extended(60)}},
        {"\x1b[13~", {extended(61)}},
        {"\x1b[14~", {extended(62)}},
        {"\x1b[15~", {extended(63)}},
        {"\x1b[17~", {extended(64)}},
        {"\x1b[18~", {extended(65)}},
        {"\x1b[19~", {extended(66)}},
        {"\x1b[20~", {extended(67)}},
        {"\x1b[21~", {extended(68)}},
        {"\x1b[[A", {extended(59)}},
        {"\x1b[[B", {extended(60)}},
        {"\x1b[[C", {extended(61)}},
        {"\x1b[[D", {extended(62)}},
        {"\x1b[[E", {extended(63)}},
        // Shift+F1-F10: xterm's modifier 2, and the rows F13-F20 for F3-F10
        {"\x1b[1;2P", {extended(84)}},
        {"\x1b[1;2Q", {extended(85)}},
        {"\x1b[1;2R", {extended(86)}},
        {"\x1b[1;2S", {extended(87)}},
        {"\x1b[15;2~", {extended(88)}},
        {"\x1b[21;2~", {extended(93)}},
        {"\x1bO2P", {extended(84)}},
        {"\x1b[25~", {extended(86)}},
        {"\x1b[26~", {extended(87)}},
        {"\x1b[28~", {extended(88)}},
        {"\x1b[29~", {extended(89)}},
        {"\x1b[31~", {extended(90)}},
        {"\x1b[32~", {extended(91)}},
        {"\x1b[33~", {extended(92)}},
        {"\x1b[34~", {extended(93)}},
        // Ctrl+F1-F10: modifier 5, rxvt's ^
        {"\x1b[1;5P", {extended(94)}},
        {"\x1b[1;5S", {extended(97)}},
        {"\x1b[15;5~", {extended(98)}},
        {"\x1b[21;5~", {extended(103)}},
        {"\x1b[11^", {extended(94)}},
        {"\x1b[21^", {extended(103)}},
        // Alt+F1-F10: modifier 3, or Esc before the key
        {"\x1b[1;3P", {extended(104)}},
        {"\x1b[1;3Q", {extended(105)}},
        {"\x1b[17;3~", {extended(109)}},
        {"\x1b[21;3~", {extended(113)}},
        {"\x1b\x1bOP", {extended(104)}},
        {"\x1b\x1b[11~", {extended(104)}},
        {"\x1b\x1b[21~", {extended(113)}},
        // F11 and F12 with modifiers (unmodified they depend on the family)
        {"\x1b[23;2~", {extended(135)}},
        {"\x1b[24;2~", {extended(136)}},
        {"\x1b[23;5~", {extended(137)}},
        {"\x1b[24;5~", {extended(138)}},
        {"\x1b[23;3~", {extended(139)}},
        {"\x1b[24;3~", {extended(140)}},
        {"\x1b[23$", {extended(135)}},
        {"\x1b[24$", {extended(136)}},
        {"\x1b[23^", {extended(137)}},
        // Shift+Tab, Ctrl+Tab
        {"\x1b[Z", {extended(15)}},
        {"\x1b[27;2;9~", {extended(15)}},
        {"\x1b[9;2u", {extended(15)}},
        {"\x1b[9;5u", {extended(148)}},
        // Ctrl with cursor and editing keys: xterm, older xterm, rxvt
        {"\x1b[1;5D", {extended(115)}},
        {"\x1b[1;5C", {extended(116)}},
        {"\x1b[1;5A", {extended(141)}},
        {"\x1b[1;5B", {extended(145)}},
        {"\x1b[5D", {extended(115)}},
        {"\x1bO5C", {extended(116)}},
        {"\x1bOd", {extended(115)}},
        {"\x1bOc", {extended(116)}},
        {"\x1bOa", {extended(141)}},
        {"\x1bOb", {extended(145)}},
        {"\x1b[1;5H", {extended(119)}},
        {"\x1b[1;5F", {extended(117)}},
        {"\x1b[1;5~", {extended(119)}},
        {"\x1b[4;5~", {extended(117)}},
        {"\x1b[7^", {extended(119)}},
        {"\x1b[8^", {extended(117)}},
        {"\x1b[5;5~", {extended(132)}},
        {"\x1b[6;5~", {extended(118)}},
        {"\x1b[5^", {extended(132)}},
        {"\x1b[6^", {extended(118)}},
        {"\x1b[2;5~", {extended(146)}},
        {"\x1b[3;5~", {extended(147)}},
        {"\x1b[2^", {extended(146)}},
        {"\x1b[3^", {extended(147)}},
        {"\x1b[1;5E", {extended(143)}},
        // Shift with cursor and editing keys gives the plain key
        {"\x1b[1;2A", {extended(72)}},
        {"\x1b[1;2D", {extended(75)}},
        {"\x1b[a", {extended(72)}},
        {"\x1b[b", {extended(80)}},
        {"\x1b[c", {extended(77)}},
        {"\x1b[d", {extended(75)}},
        {"\x1b[1;2H", {extended(71)}},
        {"\x1b[7$", {extended(71)}},
        {"\x1b[8$", {extended(79)}},
        {"\x1b[3;2~", {extended(83)}},
        {"\x1b[3$", {extended(83)}},
        {"\x1b[6$", {extended(81)}},
        // Ctrl+Shift counts as Ctrl; Ctrl+Alt as Alt
        {"\x1b[1;6P", {extended(94)}},
        {"\x1b[11@", {extended(94)}},
        {"\x1b[1;6D", {extended(115)}},
        {"\x1b[1;7D", {extended(155)}},
        // Alt with cursor and editing keys: modifier 3, Meta (9), or Esc before the key
        {"\x1b[1;3A", {extended(152)}},
        {"\x1b[1;3B", {extended(160)}},
        {"\x1b[1;3D", {extended(155)}},
        {"\x1b[1;3C", {extended(157)}},
        {"\x1b[1;9A", {extended(152)}},
        {"\x1b\x1b[A", {extended(152)}},
        {"\x1b\x1bOB", {extended(160)}},
        {"\x1b\x1b[D", {extended(155)}},
        {"\x1b[1;3H", {extended(151)}},
        {"\x1b[1;3F", {extended(159)}},
        {"\x1b[5;3~", {extended(153)}},
        {"\x1b[6;3~", {extended(161)}},
        {"\x1b[2;3~", {extended(162)}},
        {"\x1b[3;3~", {extended(163)}},
        {"\x1b\x1b[3~", {extended(163)}},
        // Alt with a character: Esc before it
        {"\x1b" "a", {extended(30)}},
        {"\x1b" "A", {extended(30)}},
        {"\x1bq", {extended(16)}},
        {"\x1bp", {extended(25)}},
        {"\x1bl", {extended(38)}},
        {"\x1bz", {extended(44)}},
        {"\x1bm", {extended(50)}},
        {"\x1bx", {extended(45)}},
        {"\x1b" "1", {extended(120)}},
        {"\x1b" "9", {extended(128)}},
        {"\x1b" "0", {extended(129)}},
        {"\x1b-", {extended(130)}},
        {"\x1b=", {extended(131)}},
        {"\x1b;", {extended(39)}},
        {"\x1b,", {extended(51)}},
        {"\x1b/", {extended(53)}},
        // Alt with a key that has no Alt code gives the key itself
        {"\x1b!", {character('!')}},
        {"\x1b ", {character(' ')}},
        {"\x1bä", {character(132)}},
        {"\x1b\r", {character(13)}},
        {"\x1b\x7f", {character(8)}},
        {"\x1b\x1b" "a", {character(27), extended(30)}},  // Esc, then Alt+A
        // a character with modifiers: CSI code;m u and xterm's 27;m;code ~
        {"\x1b[97u", {character('a')}},
        {"\x1b[97;3u", {extended(30)}},
        {"\x1b[97;5u", {character(1)}},
        {"\x1b[27u", {character(27)}},
        {"\x1b[228u", {character(132)}},
        {"\x1b[27;5;97~", {character(1)}},
        {"\x1b[27;3;49~", {extended(120)}},
        // the keypad in application mode
        {"\x1bOM", {character(13)}},
        {"\x1bOp", {character('0')}},
        {"\x1bOy", {character('9')}},
        {"\x1bOk", {character('+')}},
        {"\x1bOX", {character('=')}},
    };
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

}  // namespace
}  // namespace kombi::terminal
