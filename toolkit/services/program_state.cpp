#include "kombi/program_state.h"

#include "kombi/menu.h"
#include "kombi/startup.h"
#include "kombi/window_state.h"

namespace kombi {

// One state a layer that has any; a value added to a layer's state is reset
// with it.
void reset_program_state() {
    startup_state = {};
    window_state = {};
    menu_state = {};
}

}  // namespace kombi
