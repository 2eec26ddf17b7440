// A program's help on F1, in every wait. While a handler is set, F1 does not
// reach the waits: WAITINPUT and WAITKEY run the handler instead and go on
// waiting, so that a menu, a field, a choice or a message box stays as it was
// around the help. The handler shows its help in boxes of its own and closes
// them; their waits take F1 as an ordinary key.
#pragma once

#include "kombi/base/machine.h"

namespace kombi {

struct HelpKeyState {
    void (*handler)() = nullptr;  // none while it runs
    bool operator==(const HelpKeyState&) const = default;
};

inline HelpKeyState help_key_state;

// The handler F1 runs from now on; nullptr for none.
inline void set_help_key(void (*handler)()) { help_key_state.handler = handler; }

// For the waits: true when key is F1 and a handler took it, which has run.
bool help_key_took(BiosKey key);

}  // namespace kombi
