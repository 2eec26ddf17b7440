// What the terminal's input becomes: a key as the PC keyboard delivers it, the
// mouse after one of its reports, or the terminal's answer to a
// device-attributes request (which tells that everything sent before the
// request has been read and shown). A key from inside a bracketed paste is
// marked: it is text, never a command to the machine (a suspension, say).
#pragma once

#include <cstdint>

#include "kombi/base/machine.h"

namespace kombi::terminal {

// The mouse after one report: buttons held (bit 0 left, 1 right, 2 middle) and
// the cell under the pointer, counted from 1.
struct MouseReport {
    int16_t buttons = 0;
    int16_t col = 1;
    int16_t row = 1;
    bool operator==(const MouseReport&) const = default;
};

struct InputEvent {
    enum class Kind : uint8_t { key, mouse, attributes };
    Kind kind = Kind::key;
    BiosKey key{};
    MouseReport mouse{};
    bool pasted = false;
    bool operator==(const InputEvent&) const = default;
};

}  // namespace kombi::terminal
