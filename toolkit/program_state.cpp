/*
 * Runs four resets behind one call, in a fixed order: start-up values first, the menu last.
 */
#include "toolkit/program_state.h"

#include "inc/top/window/mouse.h"
#include "inc/top/window/startup_values.h"
#include "inc/top/window/window_stack.h"
#include "ui/menu.h"

namespace kombi {

void reset_program_state() {
    reset_startup_values();
    reset_window_state();
    reset_mouse_state();
    reset_menu_state();
}

}  // namespace kombi
