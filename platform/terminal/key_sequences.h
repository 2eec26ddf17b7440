// The key decoder's data: which key each terminal sequence names, and which
// code the PC keyboard gives for that key alone and with Shift, Ctrl or Alt.
//
// The decoder reads a sequence's shape (CSI or SS3, parameters, final byte)
// and looks its key up here; nothing about individual keys lives in code.
#pragma once

#include <array>
#include <cstdint>

#include "kombi/base/bios_keys.h"

namespace kombi::terminal::keys {

// The keys a terminal names with a sequence rather than a character.
// clang-format off
enum class Key : uint8_t {
    up, down, right, left, home, end, insert, del, page_up, page_down,
    begin,     // the keypad's middle key without Num Lock
    back_tab,  // Shift+Tab
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
};
// clang-format on
inline constexpr int key_count = static_cast<int>(Key::f12) + 1;

// Modifier bits. When several are held the keyboard ranks them Alt over Ctrl
// over Shift, as the PC's own keyboard handler does.
inline constexpr uint8_t shift = 1;
inline constexpr uint8_t alt = 2;
inline constexpr uint8_t ctrl = 4;

// The second code of each key, alone and with one modifier. 0 means the PC
// has no code for that combination, and the key counts as if the modifier
// were not held (Shift with a cursor key gives the plain cursor key).
struct BiosCodes {
    uint8_t plain, with_shift, with_ctrl, with_alt;
};

// clang-format off
inline constexpr std::array<BiosCodes, key_count> bios_codes = {{
    {bios_keys::up.code, 0, bios_keys::ctrl_up.code, bios_keys::alt_up.code},  // up
    {bios_keys::down.code, 0, bios_keys::ctrl_down.code, bios_keys::alt_down.code},  // down
    {bios_keys::right.code, 0, bios_keys::ctrl_right.code, bios_keys::alt_right.code},  // right
    {bios_keys::left.code, 0, bios_keys::ctrl_left.code, bios_keys::alt_left.code},  // left
    {bios_keys::home.code, 0, bios_keys::ctrl_home.code, bios_keys::alt_home.code},  // home
    {bios_keys::end.code, 0, bios_keys::ctrl_end.code, bios_keys::alt_end.code},  // end
    {bios_keys::ins.code, 0, bios_keys::ctrl_ins.code, bios_keys::alt_ins.code},  // insert
    {bios_keys::del.code, 0, bios_keys::ctrl_del.code, bios_keys::alt_del.code},  // delete
    {bios_keys::pgup.code, 0, bios_keys::ctrl_pgup.code, bios_keys::alt_pgup.code},  // page up
    {bios_keys::pgdn.code, 0, bios_keys::ctrl_pgdn.code, bios_keys::alt_pgdn.code},  // page down
    {bios_keys::begin.code, 0, bios_keys::ctrl_begin.code, 0},  // begin
    {bios_keys::back_tab.code, 0, bios_keys::ctrl_tab.code, bios_keys::alt_tab.code},  // back tab: Ctrl+Tab and Alt+Tab share its row
    {bios_keys::f1.code, bios_keys::shift_f1.code, bios_keys::ctrl_f1.code, bios_keys::alt_f1.code},  // F1
    {bios_keys::f2.code, bios_keys::shift_f2.code, bios_keys::ctrl_f2.code, bios_keys::alt_f2.code},  // F2
    {bios_keys::f3.code, bios_keys::shift_f3.code, bios_keys::ctrl_f3.code, bios_keys::alt_f3.code},  // F3
    {bios_keys::f4.code, bios_keys::shift_f4.code, bios_keys::ctrl_f4.code, bios_keys::alt_f4.code},  // F4
    {bios_keys::f5.code, bios_keys::shift_f5.code, bios_keys::ctrl_f5.code, bios_keys::alt_f5.code},  // F5
    {bios_keys::f6.code, bios_keys::shift_f6.code, bios_keys::ctrl_f6.code, bios_keys::alt_f6.code},  // F6
    {bios_keys::f7.code, bios_keys::shift_f7.code, bios_keys::ctrl_f7.code, bios_keys::alt_f7.code},  // F7
    {bios_keys::f8.code, bios_keys::shift_f8.code, bios_keys::ctrl_f8.code, bios_keys::alt_f8.code},  // F8
    {bios_keys::f9.code, bios_keys::shift_f9.code, bios_keys::ctrl_f9.code, bios_keys::alt_f9.code},  // F9
    {bios_keys::f10.code, bios_keys::shift_f10.code, bios_keys::ctrl_f10.code, bios_keys::alt_f10.code},  // F10
    {bios_keys::f11.code, bios_keys::shift_f11.code, bios_keys::ctrl_f11.code, bios_keys::alt_f11.code},  // F11
    {bios_keys::f12.code, bios_keys::shift_f12.code, bios_keys::ctrl_f12.code, bios_keys::alt_f12.code},  // F12
}};
// clang-format on

// A key and the modifiers its sequence implies by itself (rxvt's Shift
// cursor keys, the function rows that continue as shifted keys).
struct KeyPress {
    Key key;
    uint8_t mods = 0;
};

// CSI and SS3 sequences that end in a letter naming the key; xterm adds
// "1;m" parameters for modifiers.
struct LetterForm {
    char final;
    KeyPress press;
};

// clang-format off
inline constexpr LetterForm csi_letters[] = {
    {'A', {Key::up}},      {'B', {Key::down}},   {'C', {Key::right}},   {'D', {Key::left}},
    {'H', {Key::home}},    {'F', {Key::end}},    {'E', {Key::begin}},   {'G', {Key::begin}},
    {'Z', {Key::back_tab}},
    {'P', {Key::f1}},      {'Q', {Key::f2}},     {'R', {Key::f3}},      {'S', {Key::f4}},
    // rxvt: Shift with a cursor key
    {'a', {Key::up, shift}}, {'b', {Key::down, shift}}, {'c', {Key::right, shift}}, {'d', {Key::left, shift}},
};
// clang-format on

// clang-format off
inline constexpr LetterForm ss3_letters[] = {
    {'A', {Key::up}},      {'B', {Key::down}},   {'C', {Key::right}},   {'D', {Key::left}},
    {'H', {Key::home}},    {'F', {Key::end}},    {'E', {Key::begin}},
    {'P', {Key::f1}},      {'Q', {Key::f2}},     {'R', {Key::f3}},      {'S', {Key::f4}},
    // rxvt: Ctrl with a cursor key
    {'a', {Key::up, ctrl}}, {'b', {Key::down, ctrl}}, {'c', {Key::right, ctrl}}, {'d', {Key::left, ctrl}},
};
// clang-format on

// The Linux console's F1-F5: CSI [ A to CSI [ E.
inline constexpr LetterForm console_letters[] = {
    {'A', {Key::f1}}, {'B', {Key::f2}}, {'C', {Key::f3}}, {'D', {Key::f4}}, {'E', {Key::f5}},
};

// The keypad in application mode sends SS3 and a letter for each character.
struct KeypadForm {
    char final;
    char character;
};

// clang-format off
inline constexpr KeypadForm ss3_keypad[] = {
    {'M', '\r'}, {'X', '='}, {'j', '*'}, {'k', '+'}, {'l', ','}, {'m', '-'}, {'n', '.'}, {'o', '/'},
    {'p', '0'},  {'q', '1'}, {'r', '2'}, {'s', '3'}, {'t', '4'}, {'u', '5'}, {'v', '6'}, {'w', '7'},
    {'x', '8'},  {'y', '9'},
};
// clang-format on

// CSI n ~ (with "n;m ~" for modifiers, or rxvt's n$ n^ n@). Two readings of
// each number: terminals that give F11 and F12 keys of their own, and the
// terminals (rxvt, the Linux console) whose shifted function keys continue
// the numbering, so that Shift+F1 sends what F11 sends elsewhere.
struct NumberForm {
    uint16_t number;
    KeyPress press;
    KeyPress press_on_shifted_rows;
};

// clang-format off
inline constexpr NumberForm numbers[] = {
    {1, {Key::home}, {Key::home}},          // Find: the console's and tmux's Home
    {2, {Key::insert}, {Key::insert}},
    {3, {Key::del}, {Key::del}},
    {4, {Key::end}, {Key::end}},            // Select: the console's and tmux's End
    {5, {Key::page_up}, {Key::page_up}},
    {6, {Key::page_down}, {Key::page_down}},
    {7, {Key::home}, {Key::home}},          // rxvt
    {8, {Key::end}, {Key::end}},            // rxvt
    {11, {Key::f1}, {Key::f1}},
    {12, {Key::f2}, {Key::f2}},
    {13, {Key::f3}, {Key::f3}},
    {14, {Key::f4}, {Key::f4}},
    {15, {Key::f5}, {Key::f5}},
    {17, {Key::f6}, {Key::f6}},
    {18, {Key::f7}, {Key::f7}},
    {19, {Key::f8}, {Key::f8}},
    {20, {Key::f9}, {Key::f9}},
    {21, {Key::f10}, {Key::f10}},
    {23, {Key::f11}, {Key::f1, shift}},
    {24, {Key::f12}, {Key::f2, shift}},
    // F13-F20: the PC has none, and the keyboards that send them mean
    // Shift+F3 to Shift+F10 by them.
    {25, {Key::f3, shift}, {Key::f3, shift}},
    {26, {Key::f4, shift}, {Key::f4, shift}},
    {28, {Key::f5, shift}, {Key::f5, shift}},
    {29, {Key::f6, shift}, {Key::f6, shift}},
    {31, {Key::f7, shift}, {Key::f7, shift}},
    {32, {Key::f8, shift}, {Key::f8, shift}},
    {33, {Key::f9, shift}, {Key::f9, shift}},
    {34, {Key::f10, shift}, {Key::f10, shift}},
};
// clang-format on

// rxvt ends a numbered key with $ for Shift, ^ for Ctrl, @ for both.
struct SuffixForm {
    char final;
    uint8_t mods;
};

// clang-format off
inline constexpr SuffixForm number_suffixes[] = {
    {'~', 0}, {'$', shift}, {'^', ctrl}, {'@', ctrl | shift},
};
// clang-format on

// Alt with a character key: its code is the BIOS's own (bios_keys::alt_code).
using bios_keys::alt_code;

}  // namespace kombi::terminal::keys
