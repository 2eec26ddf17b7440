// The PC keyboard's keys that type no character, and the code the PC's
// keyboard handler gives for each alone and with Shift, Ctrl or Alt. The
// machines that read keys from a host (a terminal's sequences, the Windows
// console's key events) find the key and its modifiers, and look its code up
// here.
#pragma once

#include <array>
#include <cstdint>

#include "kombi/base/bios_keys.h"

namespace kombi::keyboard {

// The keys that type no character: a terminal names them with a sequence,
// the Windows console with a virtual key.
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

}  // namespace kombi::keyboard
