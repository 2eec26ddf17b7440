// The console's input records as the PC's keyboard and mouse driver report
// them. The console names each key by its virtual key and the keyboard's scan
// code, with the character it types and the modifiers held; the PC's BIOS
// hands over a character, or 0 and a second code for the keys that type none.
// Kept apart from the console itself, so that every rule is tested on its own.
#pragma once

#include <cstdint>
#include <optional>

#include "kombi/base/machine.h"
#include "platform/common/input_event.h"

namespace kombi::windows {

// The console's modifier and lock bits (dwControlKeyState).
namespace modifier {
inline constexpr uint32_t right_alt = 0x0001;
inline constexpr uint32_t left_alt = 0x0002;
inline constexpr uint32_t right_ctrl = 0x0004;
inline constexpr uint32_t left_ctrl = 0x0008;
inline constexpr uint32_t shift = 0x0010;
inline constexpr uint32_t enhanced = 0x0100;  // a grey key, not the keypad's
}  // namespace modifier

// One key event, as KEY_EVENT_RECORD carries it.
struct ConsoleKey {
    bool down = true;
    uint16_t virtual_key = 0;
    uint16_t scan_code = 0;
    char16_t character = 0;  // UTF-16; 0 for a key that types nothing
    uint32_t modifiers = 0;
};

// The key the BIOS would hand over for one key event, or nothing (a release,
// a modifier alone, a character code page 437 lacks). A character composed
// with Alt and the keypad's digits arrives with the release of Alt.
std::optional<BiosKey> bios_key(const ConsoleKey& key);

// One mouse event, as MOUSE_EVENT_RECORD carries it.
struct ConsoleMouse {
    int16_t x = 0;  // the cell, in the screen buffer's coordinates
    int16_t y = 0;
    uint32_t buttons = 0;  // dwButtonState
    uint32_t flags = 0;    // dwEventFlags
};

// The mouse after one event: the buttons held (left, right, middle as bits
// 0, 1, 2), the cell under the pointer counted from 1 in the window whose
// top-left cell lies at (left, top) of the screen buffer (the picture's
// place in it is presenter_view.h's) and a turn of the wheel in steps,
// positive towards the user. A turn of the sideways wheel is no report.
std::optional<MouseReport> mouse_report(const ConsoleMouse& mouse, int16_t left, int16_t top);

}  // namespace kombi::windows
