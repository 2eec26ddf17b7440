// How the menu and the choice box take the mouse. Both wait for any button
// state when a mouse is present; a click moves the highlight to what lies
// under the pointer, the right button takes the highlighted choice and both
// buttons together cancel. A choice taken or cancelled by the mouse closes
// its window after a short pause; while a button is held the highlight
// follows the pointer, with the machine given its turn between two waits.
#pragma once

#include <cstdint>

namespace kombi {

enum class MouseChoice { none, point, take, cancel };

// The wait mode for a choice: any button state with a mouse, else the keys.
int16_t choice_wait_mode();

// What the button state at the end of a wait asks of the choice.
MouseChoice mouse_choice_of(int16_t buttons);

// The pause before a window closes on a mouse choice.
void pause_before_mouse_close();

// Between two waits while the pointer moves the highlight.
void yield_while_pointing();

}  // namespace kombi
