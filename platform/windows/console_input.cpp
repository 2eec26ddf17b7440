#include "platform/windows/console_input.h"

#include <algorithm>

#include "kombi/base/cp437.h"
#include "platform/common/pc_keyboard.h"

namespace kombi::windows {

namespace {

using kombi::keyboard::Key;

// The virtual keys that matter here.
namespace vk {
constexpr uint16_t back = 0x08;
constexpr uint16_t tab = 0x09;
constexpr uint16_t clear = 0x0C;  // the keypad's 5 without Num Lock
constexpr uint16_t enter = 0x0D;
constexpr uint16_t shift = 0x10;
constexpr uint16_t control = 0x11;
constexpr uint16_t alt = 0x12;
constexpr uint16_t pause = 0x13;
constexpr uint16_t caps_lock = 0x14;
constexpr uint16_t escape = 0x1B;
constexpr uint16_t space = 0x20;
constexpr uint16_t page_up = 0x21;
constexpr uint16_t page_down = 0x22;
constexpr uint16_t end = 0x23;
constexpr uint16_t home = 0x24;
constexpr uint16_t left = 0x25;
constexpr uint16_t up = 0x26;
constexpr uint16_t right = 0x27;
constexpr uint16_t down = 0x28;
constexpr uint16_t insert = 0x2D;
constexpr uint16_t del = 0x2E;
constexpr uint16_t digit_2 = 0x32;
constexpr uint16_t left_windows = 0x5B;
constexpr uint16_t applications = 0x5D;
constexpr uint16_t numpad_0 = 0x60;
constexpr uint16_t numpad_9 = 0x69;
constexpr uint16_t divide = 0x6F;
constexpr uint16_t f1 = 0x70;
constexpr uint16_t f12 = 0x7B;
constexpr uint16_t num_lock = 0x90;
constexpr uint16_t scroll_lock = 0x91;
constexpr uint16_t left_shift = 0xA0;
constexpr uint16_t right_alt = 0xA5;
}  // namespace vk

bool is_modifier_or_lock(uint16_t key) {
    return key == vk::shift || key == vk::control || key == vk::alt || key == vk::pause ||
           key == vk::caps_lock || (key >= vk::left_windows && key <= vk::applications) ||
           key == vk::num_lock || key == vk::scroll_lock || (key >= vk::left_shift && key <= vk::right_alt);
}

// The keys that type no character, in the terminal's table of BIOS codes.
std::optional<Key> extended_key(uint16_t key) {
    switch (key) {
        case vk::up: return Key::up;
        case vk::down: return Key::down;
        case vk::right: return Key::right;
        case vk::left: return Key::left;
        case vk::home: return Key::home;
        case vk::end: return Key::end;
        case vk::insert: return Key::insert;
        case vk::del: return Key::del;
        case vk::page_up: return Key::page_up;
        case vk::page_down: return Key::page_down;
        case vk::clear: return Key::begin;
        default: break;
    }
    if (key >= vk::f1 && key <= vk::f12) return static_cast<Key>(static_cast<int>(Key::f1) + (key - vk::f1));
    return std::nullopt;
}

// With Alt held, the keypad's keys (Num Lock on or off) compose a character
// by its number; the character arrives with the release of Alt.
bool composes_with_alt(const ConsoleKey& key) {
    if ((key.modifiers & modifier::enhanced) != 0) return false;
    const uint16_t k = key.virtual_key;
    return (k >= vk::numpad_0 && k <= vk::numpad_9) || k == vk::clear || k == vk::insert ||
           (k >= vk::page_up && k <= vk::down);
}

bool alt_held(uint32_t modifiers) { return (modifiers & (modifier::left_alt | modifier::right_alt)) != 0; }
bool ctrl_held(uint32_t modifiers) { return (modifiers & (modifier::left_ctrl | modifier::right_ctrl)) != 0; }
bool shift_held(uint32_t modifiers) { return (modifiers & modifier::shift) != 0; }

// The PC's code for a key that types none: the highest-ranked modifier held
// (Alt over Ctrl over Shift) picks the code, and where the PC has none for
// that combination the key counts as if the modifier were not held.
uint8_t extended_code(Key key, uint32_t modifiers) {
    const kombi::keyboard::BiosCodes& codes = kombi::keyboard::bios_codes[static_cast<std::size_t>(key)];
    uint8_t code = 0;
    if (alt_held(modifiers)) {
        code = codes.with_alt;
    } else if (ctrl_held(modifiers)) {
        code = codes.with_ctrl;
    } else if (shift_held(modifiers)) {
        code = codes.with_shift;
    }
    return code != 0 ? code : codes.plain;
}

// Alt with a key that types a character: the key's own scan code, but for the
// digit row (78h to 83h), the space bar (a blank) and the keypad's Enter and
// slash (A6h, A4h).
std::optional<BiosKey> alt_key(const ConsoleKey& key) {
    constexpr uint16_t scan_1 = 0x02;
    constexpr uint16_t scan_equals = 0x0D;
    constexpr uint8_t alt_digit_row = 0x76;  // Alt+1 is 78h, scan code 2
    const bool grey = (key.modifiers & modifier::enhanced) != 0;
    if (key.virtual_key == vk::space) return BiosKey::character(' ');
    if (grey && key.virtual_key == vk::enter) return BiosKey::extended(0xA6);
    if (grey && key.virtual_key == vk::divide) return BiosKey::extended(0xA4);
    if (key.scan_code >= scan_1 && key.scan_code <= scan_equals)
        return BiosKey::extended(static_cast<uint8_t>(alt_digit_row + key.scan_code));
    if (key.scan_code == 0 || key.scan_code > 0x58) return std::nullopt;
    return BiosKey::extended(static_cast<uint8_t>(key.scan_code));
}

std::optional<BiosKey> character_key(char16_t character) {
    if (character >= 0xD800 && character <= 0xDFFF) return std::nullopt;  // beyond code page 437 anyway
    const int code = cp437::from_code_point(character);
    if (code < 0) return std::nullopt;
    return BiosKey::character(static_cast<uint8_t>(code));
}

}  // namespace

std::optional<BiosKey> bios_key(const ConsoleKey& key) {
    if (!key.down) {
        // Alt and the keypad's digits: the composed character comes with Alt's release.
        if (key.virtual_key == vk::alt && key.character != 0) return character_key(key.character);
        return std::nullopt;
    }
    if (is_modifier_or_lock(key.virtual_key)) return std::nullopt;
    const uint32_t mods = key.modifiers;
    if (key.virtual_key == vk::tab) {
        // Tab types a character alone; with a modifier it is the back-tab's row.
        if (!alt_held(mods) && !ctrl_held(mods) && !shift_held(mods)) return BiosKey::character('\t');
        return BiosKey::extended(extended_code(Key::back_tab, mods));
    }
    if (alt_held(mods) && composes_with_alt(key)) return std::nullopt;
    if (const auto extended = extended_key(key.virtual_key))
        return BiosKey::extended(extended_code(*extended, mods));
    if (key.character != 0) {
        // Ctrl and Alt together type a character on many layouts (AltGr).
        const bool alt_gr = ctrl_held(mods) && key.character >= 0x20;
        if (alt_held(mods) && !alt_gr) return alt_key(key);
        return character_key(key.character);
    }
    if (ctrl_held(mods) && !alt_held(mods) && key.virtual_key == vk::digit_2)
        return BiosKey::extended(3);  // Ctrl+2: NUL
    const bool typing_key =
        key.virtual_key == vk::back || key.virtual_key == vk::enter || key.virtual_key == vk::escape;
    if (!typing_key) return std::nullopt;
    if (alt_held(mods)) return alt_key(key);
    // Some consoles leave the character out for these keys.
    return BiosKey::character(static_cast<uint8_t>(key.virtual_key));
}

std::optional<MouseReport> mouse_report(const ConsoleMouse& mouse, int16_t left, int16_t top) {
    constexpr uint32_t wheeled = 0x0004;           // MOUSE_WHEELED
    constexpr uint32_t wheeled_sideways = 0x0008;  // MOUSE_HWHEELED
    constexpr int wheel_delta = 120;               // one notch of the wheel
    if ((mouse.flags & wheeled_sideways) != 0) return std::nullopt;
    // The console's first, rightmost and second buttons are the driver's
    // left, right and middle, in the same bits.
    MouseReport report;
    report.buttons = static_cast<int16_t>(mouse.buttons & 0x7);
    if ((mouse.flags & wheeled) != 0) {
        // The high word is the turn, positive away from the user: whole
        // notches, and a finer wheel's part of one as a step.
        const int turn = static_cast<int16_t>(mouse.buttons >> 16);
        const int steps = turn / wheel_delta != 0 ? turn / wheel_delta : (turn > 0) - (turn < 0);
        report.wheel = static_cast<int16_t>(-steps);
    }
    report.col = static_cast<int16_t>(std::clamp(mouse.x - left + 1, 1, 0x7FFF));
    report.row = static_cast<int16_t>(std::clamp(mouse.y - top + 1, 1, 0x7FFF));
    return report;
}

}  // namespace kombi::windows
