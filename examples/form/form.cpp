#include "form.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kombi/kombi.h"

namespace form {

using namespace kombi;

namespace {

// The form window and its fields, one a row, each after its label.
constexpr int16_t form_row = 5, form_col = 12, form_height = 10, form_width = 56;
constexpr int16_t field_offset = 12;  // from the window's left frame column

struct Field {
    std::string_view label;
    int16_t line;  // window row, counted from the top frame line
    int16_t width;
    bool numeric;
};
constexpr std::array<Field, 3> fields = {{
    {"Name:", 2, 30, false},
    {"City:", 4, 30, false},
    {"Quantity:", 6, 5, true},
}};

// Asks the driver for a mouse: function 0 resets it and tells whether one is
// there (MousePresent), which the input wait and the choice box then use.
void ask_for_mouse() {
    int16_t func = 0, b = 0, c = 0, d = 0;
    MOUSECALL(func, b, c, d);
    if (MousePresent == TRUE) MOUSECURSOR(TRUE);
}

void draw_background() {
    WOPEN(1, 1, screen_rows, screen_columns, scheme_text, frame_single, shadow_none, zoom_none);
    WPRINT(place_top_center, " kombi: order form ");
    WPRINT(place_bottom_left, " Enter/Down next field   Up previous   F10 done ");
}

void draw_form() {
    WOPEN(form_row, form_col, form_height, form_width, scheme_window, frame_double, shadow_lower_right,
          zoom_from_center);
    WPRINT(place_top_center, " Order ");
    for (const Field& field : fields) WPRINTAT(field.line, 2, field.label);
}

// Edits one field; the key that left it.
int16_t edit(const Field& field, std::string& text) {
    int16_t width = field.width;
    int16_t endkey = TRUE;  // the cursor and function keys leave the field too
    EDITFIELD(form_row + field.line, form_col + field_offset, text, field.numeric ? numeric_chars : "", width,
              scheme_text, endkey, FALSE);
    return endkey;
}

}  // namespace

Order run() {
    STARTUP();
    ask_for_mouse();
    draw_background();
    draw_form();

    // Every field shows as an empty bar before the first is edited.
    std::array<std::string, fields.size()> texts;
    for (const Field& field : fields)
        QPRINT(form_row + field.line, form_col + field_offset, std::string(field.width, ' '), scheme_text);
    Order order;
    std::size_t current = 0;
    for (;;) {
        const int16_t key = edit(fields[current], texts[current]);
        const bool last = current + 1 == fields.size();
        if (key == key_up) {
            current = (current + fields.size() - 1) % fields.size();
        } else if (key == key_f10 || (key == key_enter && last)) {
            // A third window on the two: Send, Edit or Drop, by keys or mouse.
            const int16_t choice =
                CHOICEBOX(8, 20, " Done ", "Send this order now?", "Enter or a right click chooses.", "Send",
                          "Edit", "Drop", scheme_window, scheme_bright);
            if (choice == 2) {
                current = 0;
                continue;
            }
            order.sent = choice == 1;
            break;
        } else {
            current = last ? 0 : current + 1;
        }
    }
    order.name = texts[0];
    order.city = texts[1];
    order.quantity = texts[2];

    // clang-format off
    const std::vector<std::string> result = {
        order.sent ? "Sent: " + (order.quantity.empty() ? std::string("1") : order.quantity) + " for " + order.name
                   : std::string("The order was dropped."),
        "Press any key."};
    // clang-format on
    MESSAGEBOX(10, 25, " Result ", result, 2, scheme_window);
    if (MousePresent == TRUE) MOUSECURSOR(FALSE);
    WCLOSEALL();
    return order;
}

}  // namespace form
