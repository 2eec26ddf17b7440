// The one wait for the user: a key, or (in a mouse wait) a button state.
#pragma once

#include <cstdint>
#include <string>

#include "kombi/mouse.h"

namespace kombi {

// The wait modes: the keyboard alone, or the keyboard and any button state
// but button_none. Every other mode waits for a key or that button state
// exactly (button_left, button_right, button_both of kombi/mouse.h).
inline constexpr int16_t wait_keyboard = 0;
inline constexpr int16_t wait_any_button = 4;

void WAITINPUT(std::string& key_text, int16_t& key_code, int16_t& special, int16_t& wait_mode);

}  // namespace kombi
