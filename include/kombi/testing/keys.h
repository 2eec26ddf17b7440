// Keys as the keyboard delivers them, for scripting the memory machine in
// tests: characters, control characters and extended keys.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "kombi/base/machine.h"
#include "kombi/memory/memory_machine.h"

namespace kombi::testing::keys {

inline constexpr BiosKey enter = BiosKey::character(13);
inline constexpr BiosKey esc = BiosKey::character(27);
inline constexpr BiosKey tab = BiosKey::character(9);
inline constexpr BiosKey backspace = BiosKey::character(8);
inline constexpr BiosKey ctrl_c = BiosKey::character(3);
inline constexpr BiosKey ctrl_y = BiosKey::character(25);
inline constexpr BiosKey left = BiosKey::extended(75);
inline constexpr BiosKey right = BiosKey::extended(77);
inline constexpr BiosKey up = BiosKey::extended(72);
inline constexpr BiosKey down = BiosKey::extended(80);
inline constexpr BiosKey home = BiosKey::extended(71);
inline constexpr BiosKey end = BiosKey::extended(79);
inline constexpr BiosKey ins = BiosKey::extended(82);
inline constexpr BiosKey del = BiosKey::extended(83);
inline constexpr BiosKey pgup = BiosKey::extended(73);
inline constexpr BiosKey pgdn = BiosKey::extended(81);
inline constexpr BiosKey ctrl_left = BiosKey::extended(115);
inline constexpr BiosKey ctrl_right = BiosKey::extended(116);
inline constexpr BiosKey ctrl_home = BiosKey::extended(119);
inline constexpr BiosKey ctrl_end = BiosKey::extended(117);
inline constexpr BiosKey ctrl_pgup = BiosKey::extended(132);
inline constexpr BiosKey ctrl_pgdn = BiosKey::extended(118);
inline constexpr BiosKey f1 = BiosKey::extended(59);
inline constexpr BiosKey f5 = BiosKey::extended(63);
inline constexpr BiosKey f10 = BiosKey::extended(68);
inline constexpr BiosKey shift_f1 = BiosKey::extended(84);
inline constexpr BiosKey alt_f10 = BiosKey::extended(113);

// A run of keys: single keys and texts typed character by character.
struct Keys {
    std::vector<BiosKey> list;
    Keys() = default;
    Keys(BiosKey key) : list{key} {}
    Keys(const char* text) {
        for (const unsigned char c : std::string_view(text)) list.push_back(BiosKey::character(c));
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
