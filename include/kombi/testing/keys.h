// Keys as the keyboard delivers them, for scripting the memory machine in
// tests: characters, control characters and extended keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "kombi/base/bios_keys.h"
#include "kombi/base/cp437.h"
#include "kombi/base/machine.h"
#include "kombi/base/utf8.h"
#include "kombi/memory/memory_machine.h"

namespace kombi::testing::keys {

// Every key of the keyboard by name (enter, esc, down, ctrl_pgup, shift_f1,
// alt('x'), ...): the BIOS's own codes.
using namespace kombi::bios_keys;

// A run of keys: single keys and texts typed character by character. A
// text is UTF-8, as the source writes it, and each of its characters is
// typed as its code-page-437 key: {"Äpfel"} types Ä (8Eh), not the two
// bytes of its UTF-8. A character code page 437 cannot hold, or bytes that
// are no UTF-8, throw std::invalid_argument, which fails the test that
// scripted them; a key by its code is BiosKey::character(0x8E).
struct Keys {
    std::vector<BiosKey> list;
    Keys() = default;
    Keys(BiosKey key) : list{key} {}
    Keys(const char* utf8) {
        const std::string_view text(utf8);
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t at = i;
            const int code = cp437::from_code_point(utf8::next(text, i));
            if (code < 0) {
                throw std::invalid_argument("script: \"" + std::string(text) +
                                            "\" holds a character code page 437 cannot hold, at byte " +
                                            std::to_string(at));
            }
            list.push_back(BiosKey::character(static_cast<uint8_t>(code)));
        }
    }
};

// Keys and texts one after the other: {end, "abc", enter}.
struct KeyList {
    std::vector<BiosKey> list;
    KeyList() = default;
    KeyList(std::initializer_list<Keys> parts) {
        for (const Keys& part : parts) list.insert(list.end(), part.list.begin(), part.list.end());
    }
};

// Each key arrives when the program next waits.
inline void script(memory::MemoryMachine& machine, const KeyList& keys) {
    for (const BiosKey key : keys.list) machine.script_key(key);
}

}  // namespace kombi::testing::keys
