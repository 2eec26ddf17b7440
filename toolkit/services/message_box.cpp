// The two ready-made dialogs. Each sizes its window from its texts (the input
// box from its field too, where the field needs more room), opens it
// with a single frame, a shadow to the lower right and the growth from the
// centre, and closes it again before it returns, so the screen is as before.
// Both refuse to run before the start-up has set its two ready flags.
#include "kombi/services/message_box.h"

#include <algorithm>
#include <cstddef>

#include "kombi/screen/fatal_error.h"
#include "kombi/screen/screen.h"
#include "kombi/services/field_editor.h"
#include "kombi/services/window_helpers.h"
#include "kombi/startup/startup.h"
#include "kombi/window/box.h"
#include "kombi/window/window.h"
#include "kombi/window/wprint.h"

namespace kombi {

namespace {

// Tested before anything is drawn.
void check_ready(std::string_view where) {
    if (screen_setup_done == FALSE) fatal_error(error::screen_not_set_up, where);
    if (window_setup_done == FALSE) fatal_error(error::windows_not_set_up, where);
}

// Line i, counted from 1, of the caller's lines.
Cp437Text line(Cp437List lines, int i, std::string_view where) {
    if (i < 1 || static_cast<std::size_t>(i) > lines.size()) fatal_error(error::index_out_of_range, where);
    return lines[static_cast<std::size_t>(i) - 1];
}

// 2 more than the longest of lines 1 to count: the longest just fills the
// inside between the two frame columns.
int16_t box_width(Cp437List lines, int count, std::string_view where) {
    int16_t w = 0;
    for (int i = 1; i <= count; ++i) {
        const auto needed = static_cast<int16_t>(2 + line(lines, i, where).size());
        if (needed > w) w = needed;
    }
    return w;
}

// The width that holds the field inside the frame: it stands right after the
// label and is as wide as the field editor will let it be, which narrows a
// field that would pass column 80. A field left over the right frame would
// leave its cells outside the saved rectangle on the screen.
int16_t input_box_width_for_field(int16_t col, Cp437Text label, int16_t width) {
    const int field_col = col + 1 + static_cast<int>(label.size());
    const int field_width = std::min<int>(width, screen_columns - field_col);
    return static_cast<int16_t>(2 + static_cast<int>(label.size()) + field_width);
}

}  // namespace

void MESSAGEBOX(int16_t row, int16_t col, Cp437Text title, Cp437List lines, int16_t count, int16_t attr) {
    check_ready("MESSAGEBOX");
    const auto height = static_cast<int16_t>(count + 2);
    const int16_t w = box_width(lines, count, "MESSAGEBOX");
    WOPEN(row, col, height, w, attr, frame_single, shadow_lower_right, zoom_from_center);
    WPRINT(place_top_center, title);
    for (int16_t i = 1; i <= count; ++i) WCENTER(i, lines[static_cast<std::size_t>(i) - 1]);
    WAITKEY();
    WCLOSE();
}

void INPUTBOX(int16_t row, int16_t col, Cp437List lines, Cp437Text title, std::string& text,
              Cp437Text charset, int16_t& width) {
    check_ready("INPUTBOX");
    const Cp437Text label = line(lines, 3, "INPUTBOX");
    const auto w = std::max(box_width(lines, 3, "INPUTBOX"), input_box_width_for_field(col, label, width));
    WOPEN(row, col, 5, w, scheme_window, frame_single, shadow_lower_right, zoom_from_center);
    WPRINT(place_top_center, title);
    WCENTER(1, lines[0]);
    WCENTER(2, lines[1]);
    WPRINTAT(3, 1, label);
    // Exit keys and auto-leave off: only Enter leaves the box, and the key
    // that ended editing is of no further use.
    int16_t endkey = 0;
    EDITFIELD(static_cast<int16_t>(row + 3), static_cast<int16_t>(col + 1 + label.size()), text, charset,
              width, scheme_text, endkey, 0);
    WCLOSE();
}

void INPUTBOX(int16_t row, int16_t col, Cp437List lines, Cp437Text title, std::string& text,
              Cp437Text charset, int16_t&& width) {
    int16_t cut = width;
    INPUTBOX(row, col, lines, title, text, charset, cut);
}

}  // namespace kombi
