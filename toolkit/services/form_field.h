// The field editor as a form uses it: the same editing, ended also by Tab,
// Shift+Tab and Esc, and with a mouse present by a button, so that the form
// moves between its fields.
#pragma once

#include <cstdint>
#include <string>

#include "kombi/base/text.h"

namespace kombi {

// What ended an edit: a key's code (buttons 0), or a button state and the
// cell under the pointer.
struct FieldEnd {
    int16_t key_code = 0;
    int16_t buttons = 0;
    int16_t row = 0, col = 0;
};

// Edits text as EDITFIELD does with the exit keys on and no leaving at the
// end; width is cut where the field would pass column 80.
FieldEnd edit_form_field(int16_t row, int16_t col, std::string& text, Cp437Text charset, int16_t width,
                         int16_t attr);

}  // namespace kombi
