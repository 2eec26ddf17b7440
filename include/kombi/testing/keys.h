// Keys as the keyboard delivers them, for scripting the memory machine in
// tests: characters, control characters and extended keys.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "kombi/base/bios_keys.h"
#include "kombi/base/machine.h"
#include "kombi/memory/memory_machine.h"

namespace kombi::testing::keys {

// Every key of the keyboard by name (enter, esc, down, ctrl_pgup, shift_f1,
// alt('x'), ...): the BIOS's own codes.
using namespace kombi::bios_keys;

// A run of keys: single keys and texts typed character by character.
struct Keys {
    std::vector<BiosKey> list;
    Keys() = default;
    Keys(BiosKey key) : list{key} {}
    Keys(const char* text) {
        for (const char c : std::string_view(text)) list.push_back(BiosKey::character(static_cast<uint8_t>(c)));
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
