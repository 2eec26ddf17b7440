#include "kombi/services/program_state.h"

#include "kombi/interaction/help_key.h"
#include "kombi/interaction/menu.h"
#include "kombi/startup/startup.h"
#include "kombi/window/window_state.h"

namespace kombi {

// One state a layer that has any; a value added to a layer's state is reset
// with it.
void reset_program_state() {
    startup_state = {};
    window_state = {};
    menu_state = {};
    help_key_state = {};
}

}  // namespace kombi
