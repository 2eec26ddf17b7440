// The one wait for the user: a key, or (in a mouse wait) a button state.
#pragma once

#include <cstdint>
#include <string>

#include "kombi/window/mouse.h"

namespace kombi {

// The wait modes: the keyboard alone, or the keyboard and any button state
// but button_none. Every other mode waits for a key or that button state
// exactly (button_left, button_right, button_both of kombi/window/mouse.h).
inline constexpr int16_t wait_keyboard = 0;
inline constexpr int16_t wait_any_button = 4;

// Waits for a key, or in a mouse wait for a button state. After a key:
// key_text its character (empty for an extended key), key_code its code
// (1-255, or the extended key's second code), special TRUE for an extended
// key or a control character (1-31), else FALSE, wait_mode 0. After a mouse
// event: key_code the pointer's row (1-25), special its column (1-80),
// wait_mode the button state; key_text unchanged. A mouse wait while
// MousePresent is not TRUE is fatal error 107.
void WAITINPUT(std::string& key_text, int16_t& key_code, int16_t& special, int16_t& wait_mode);

}  // namespace kombi
