// The PC keyboard's codes by name, as the BIOS hands them over: a character
// for the keys that type one, 0 and a second code for the extended keys. Every
// machine that makes keys, the start-up's key variables, the field editor and
// the test kit take them from here.
#pragma once

#include <cstdint>

#include "kombi/base/machine.h"

namespace kombi::bios_keys {

// clang-format off
// Keys that type a control character.
inline constexpr BiosKey ctrl_c    = BiosKey::character(3);
inline constexpr BiosKey backspace = BiosKey::character(8);
inline constexpr BiosKey tab       = BiosKey::character(9);
inline constexpr BiosKey enter     = BiosKey::character(13);
inline constexpr BiosKey ctrl_n    = BiosKey::character(14);
inline constexpr BiosKey ctrl_t    = BiosKey::character(20);
inline constexpr BiosKey ctrl_y    = BiosKey::character(25);
inline constexpr BiosKey esc       = BiosKey::character(27);

// The cursor and editing keys, alone and with Ctrl or Alt (Shift gives the
// plain key). "begin" is the keypad's middle key without Num Lock.
inline constexpr BiosKey up    = BiosKey::extended(72),  ctrl_up    = BiosKey::extended(141), alt_up    = BiosKey::extended(152);
inline constexpr BiosKey down  = BiosKey::extended(80),  ctrl_down  = BiosKey::extended(145), alt_down  = BiosKey::extended(160);
inline constexpr BiosKey right = BiosKey::extended(77),  ctrl_right = BiosKey::extended(116), alt_right = BiosKey::extended(157);
inline constexpr BiosKey left  = BiosKey::extended(75),  ctrl_left  = BiosKey::extended(115), alt_left  = BiosKey::extended(155);
inline constexpr BiosKey home  = BiosKey::extended(71),  ctrl_home  = BiosKey::extended(119), alt_home  = BiosKey::extended(151);
inline constexpr BiosKey end   = BiosKey::extended(79),  ctrl_end   = BiosKey::extended(117), alt_end   = BiosKey::extended(159);
inline constexpr BiosKey ins   = BiosKey::extended(82),  ctrl_ins   = BiosKey::extended(146), alt_ins   = BiosKey::extended(162);
inline constexpr BiosKey del   = BiosKey::extended(83),  ctrl_del   = BiosKey::extended(147), alt_del   = BiosKey::extended(163);
inline constexpr BiosKey pgup  = BiosKey::extended(73),  ctrl_pgup  = BiosKey::extended(132), alt_pgup  = BiosKey::extended(153);
inline constexpr BiosKey pgdn  = BiosKey::extended(81),  ctrl_pgdn  = BiosKey::extended(118), alt_pgdn  = BiosKey::extended(161);
inline constexpr BiosKey begin = BiosKey::extended(76),  ctrl_begin = BiosKey::extended(143);
// Shift+Tab; Ctrl+Tab and Alt+Tab.
inline constexpr BiosKey back_tab = BiosKey::extended(15), ctrl_tab = BiosKey::extended(148), alt_tab = BiosKey::extended(165);

// The function keys, alone and with Shift, Ctrl or Alt.
inline constexpr BiosKey f1  = BiosKey::extended(59),  shift_f1  = BiosKey::extended(84),  ctrl_f1  = BiosKey::extended(94),  alt_f1  = BiosKey::extended(104);
inline constexpr BiosKey f2  = BiosKey::extended(60),  shift_f2  = BiosKey::extended(85),  ctrl_f2  = BiosKey::extended(95),  alt_f2  = BiosKey::extended(105);
inline constexpr BiosKey f3  = BiosKey::extended(61),  shift_f3  = BiosKey::extended(86),  ctrl_f3  = BiosKey::extended(96),  alt_f3  = BiosKey::extended(106);
inline constexpr BiosKey f4  = BiosKey::extended(62),  shift_f4  = BiosKey::extended(87),  ctrl_f4  = BiosKey::extended(97),  alt_f4  = BiosKey::extended(107);
inline constexpr BiosKey f5  = BiosKey::extended(63),  shift_f5  = BiosKey::extended(88),  ctrl_f5  = BiosKey::extended(98),  alt_f5  = BiosKey::extended(108);
inline constexpr BiosKey f6  = BiosKey::extended(64),  shift_f6  = BiosKey::extended(89),  ctrl_f6  = BiosKey::extended(99),  alt_f6  = BiosKey::extended(109);
inline constexpr BiosKey f7  = BiosKey::extended(65),  shift_f7  = BiosKey::extended(90),  ctrl_f7  = BiosKey::extended(100), alt_f7  = BiosKey::extended(110);
inline constexpr BiosKey f8  = BiosKey::extended(66),  shift_f8  = BiosKey::extended(91),  ctrl_f8  = BiosKey::extended(101), alt_f8  = BiosKey::extended(111);
inline constexpr BiosKey f9  = BiosKey::extended(67),  shift_f9  = BiosKey::extended(92),  ctrl_f9  = BiosKey::extended(102), alt_f9  = BiosKey::extended(112);
inline constexpr BiosKey f10 = BiosKey::extended(68),  shift_f10 = BiosKey::extended(93),  ctrl_f10 = BiosKey::extended(103), alt_f10 = BiosKey::extended(113);
inline constexpr BiosKey f11 = BiosKey::extended(133), shift_f11 = BiosKey::extended(135), ctrl_f11 = BiosKey::extended(137), alt_f11 = BiosKey::extended(139);
inline constexpr BiosKey f12 = BiosKey::extended(134), shift_f12 = BiosKey::extended(136), ctrl_f12 = BiosKey::extended(138), alt_f12 = BiosKey::extended(140);

// Alt with a character key gives 0 and the key's scan code. One row of the
// keyboard at a time: its characters and the code of the first. Alt+[ and
// Alt+] would give 26 and 27, which the system reads as Ctrl+Z and Esc, so
// they stay plain characters.
struct KeyboardRow {
    const char* characters;
    uint8_t first_code;
};
inline constexpr KeyboardRow alt_rows[] = {
    {"qwertyuiop", 16}, {"asdfghjkl;'`", 30}, {"\\zxcvbnm,./", 43},
    {"1234567890-=", 120},
};
// clang-format on

// The Alt code of a character (letters in either case), or 0 for none.
constexpr uint8_t alt_code(uint8_t character) {
    if (character >= 'A' && character <= 'Z') character = static_cast<uint8_t>(character - 'A' + 'a');
    for (const KeyboardRow& row : alt_rows)
        for (int i = 0; row.characters[i] != '\0'; ++i)
            if (static_cast<uint8_t>(row.characters[i]) == character)
                return static_cast<uint8_t>(row.first_code + i);
    return 0;
}

// Alt with a character key: alt('x') is Alt+X. A character without an Alt
// code gives no key.
constexpr BiosKey alt(char character) {
    const uint8_t code = alt_code(static_cast<uint8_t>(character));
    return code != 0 ? BiosKey::extended(code) : BiosKey::nothing();
}

}  // namespace kombi::bios_keys
