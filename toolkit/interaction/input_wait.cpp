// The one wait for the user. A keyboard wait polls the keyboard alone; a mouse
// wait polls keyboard and mouse in turn until a key arrives or the buttons
// reach the state the caller asked for. Between two fruitless passes the
// machine gets the processor back, so that a waiting program does not run hot.
#include "kombi/interaction/input_wait.h"

#include "kombi/base/the_machine.h"
#include "kombi/interaction/help_key.h"
#include "kombi/screen/fatal_error.h"
#include "kombi/startup/startup.h"
#include "kombi/window/mouse.h"

namespace kombi {

namespace {

BiosKey wait_for_key() {
    for (;;) {
        const BiosKey key = machine().read_key();
        if (key.kind != BiosKey::Kind::none && !help_key_took(key)) return key;
        machine().release_time_slice();
    }
}

}  // namespace

void WAITINPUT(std::string& key_text, int16_t& key_code, int16_t& special, int16_t& wait_mode) {
    if (MousePresent == FALSE && wait_mode != wait_keyboard) fatal_error(error::no_mouse, "WAITINPUT");

    BiosKey key;
    int16_t buttons = button_none, column = 0, row = 0;
    if (wait_mode == wait_keyboard) {
        key = wait_for_key();
    } else {
        for (;;) {
            key = machine().read_key();
            if (help_key_took(key)) key = BiosKey::nothing();
            MOUSEPOS(column, row, buttons, 1);
            const bool key_arrived = key.kind != BiosKey::Kind::none;
            if (key_arrived || buttons == wait_mode ||
                (wait_mode == wait_any_button && buttons > button_none))
                break;
            machine().release_time_slice();
        }
    }

    wait_mode = buttons;
    if (buttons != button_none) {
        // A mouse event: the cell under the pointer; a key of the same pass
        // is gone with it.
        key_code = row;
        special = column;
        return;
    }

    key_code = key.code;
    if (key.kind == BiosKey::Kind::character) {
        key_text.assign(1, static_cast<char>(key.code));
        special = FALSE;
    } else {
        key_text.clear();
        special = TRUE;
    }
    // Control characters count as special keys but keep their character.
    if (special == FALSE && key_code >= 1 && key_code <= 31) special = TRUE;
}

}  // namespace kombi
