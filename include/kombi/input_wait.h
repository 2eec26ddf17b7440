// The one wait for the user: a key, or (in a mouse wait) a button state.
#pragma once

#include <cstdint>
#include <string>

namespace kombi {

void WAITINPUT(std::string& key_text, int16_t& key_code, int16_t& special, int16_t& wait_mode);

}  // namespace kombi
