#include "kombi/program_state.h"

#include "kombi/menu.h"
#include "kombi/mouse.h"
#include "kombi/startup.h"
#include "kombi/window.h"

namespace kombi {

void reset_program_state() {
    reset_startup_values();
    reset_window_state();
    reset_mouse_state();
    reset_menu_state();
}

}  // namespace kombi
