#include "kombi/interaction/help_key.h"

#include "kombi/base/bios_keys.h"

namespace kombi {

// The handler is put aside while it runs, so that F1 in its own boxes is an
// ordinary key.
bool help_key_took(BiosKey key) {
    void (*const handler)() = help_key_state.handler;
    if (handler == nullptr || key != bios_keys::f1) return false;
    help_key_state.handler = nullptr;
    handler();
    help_key_state.handler = handler;
    return true;
}

}  // namespace kombi
