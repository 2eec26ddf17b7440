// What the terminal's input becomes: a key as the PC keyboard delivers it, the
// mouse after one of its reports, or the terminal's answer to a
// device-attributes request (which tells that everything sent before the
// request has been read and shown). A key from inside a bracketed paste is
// marked: it is text, never a command to the machine (a suspension, say).
#pragma once

#include <cstdint>

#include "kombi/base/machine.h"
#include "platform/common/mouse_driver.h"

namespace kombi {

struct InputEvent {
    enum class Kind : uint8_t { key, mouse, attributes };
    Kind kind = Kind::key;
    BiosKey key{};
    MouseReport mouse{};
    bool pasted = false;
    bool operator==(const InputEvent&) const = default;
};

}  // namespace kombi
