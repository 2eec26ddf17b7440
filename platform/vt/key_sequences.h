// The key decoder's data: which key each terminal sequence names (the codes
// the PC keyboard gives for each key are pc_keyboard.h's).
//
// The decoder reads a sequence's shape (CSI or SS3, parameters, final byte)
// and looks its key up here; nothing about individual keys lives in code.
#pragma once

#include <cstdint>

#include "kombi/base/bios_keys.h"
#include "platform/common/pc_keyboard.h"

namespace kombi::terminal::keys {

// The keys and their BIOS codes, which the decoder names by their sequences.
using keyboard::alt;
using keyboard::bios_codes;
using keyboard::BiosCodes;
using keyboard::ctrl;
using keyboard::Key;
using keyboard::key_count;
using keyboard::shift;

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
