/*
 * Sets the wait mode before a wait and sorts the button state after it into a choice, so that its
 * callers need not compare button values themselves.
 */
#include "toolkit/interaction/mouse_choice.h"

#include "kombi/base/the_machine.h"
#include "kombi/interaction/input_wait.h"
#include "kombi/startup/startup.h"
#include "kombi/window/mouse.h"

namespace kombi {

namespace {

constexpr uint16_t mouse_close_pause_ms = 10;

}  // namespace

int16_t choice_wait_mode() { return MousePresent == TRUE ? wait_any_button : wait_keyboard; }

MouseChoice mouse_choice_of(int16_t buttons) {
    if (buttons == button_none) return MouseChoice::none;
    if (buttons == mouse_right) return MouseChoice::take;
    if (buttons == mouse_both) return MouseChoice::cancel;
    // Every state not tested above counts as pointing, so an unexpected value cannot take or
    // cancel.
    return MouseChoice::point;
}

void pause_before_mouse_close() { machine().pause(mouse_close_pause_ms); }

void yield_while_pointing() { machine().release_time_slice(); }

}  // namespace kombi
