// A question in a double-framed window with two or three buttons. The cursor
// keys move the highlight (with wrap-around), Enter takes the highlighted
// button, Esc the last one; with a mouse, a click moves the highlight to the
// button under it, the right button takes the highlighted button and both
// buttons together the last one.
#include "kombi/services/choice_box.h"

#include <algorithm>
#include <array>
#include <string>

#include "kombi/interaction/input_wait.h"
#include "kombi/screen/qprint.h"
#include "kombi/screen/screen.h"
#include "kombi/services/window_helpers.h"
#include "kombi/startup/startup.h"
#include "kombi/window/box.h"
#include "kombi/window/mouse.h"
#include "kombi/window/window.h"
#include "kombi/window/wprint.h"
#include "toolkit/interaction/mouse_choice.h"
#include "toolkit/services/choice_box_opening.h"

namespace kombi {

namespace {

constexpr int16_t box_height = 6;
constexpr int16_t button_line = 4;  // the row of the buttons, counted from the top frame line

// num / den rounded to the nearest integer, an exact half to the even
// neighbour, in integers only; den is above 0, num of either sign.
int round_half_even(int num, int den) {
    int q = num / den;
    int rest = num % den;
    if (rest < 0) {  // towards minus infinity, so that the rest is never negative
        --q;
        rest += den;
    }
    if (2 * rest > den || (2 * rest == den && q % 2 != 0)) ++q;
    return q;
}

struct Buttons {
    int16_t count;
    std::array<std::string_view, 3> captions;
    std::array<int16_t, 3> first_col;  // the column of each caption's first character

    // Button 1 four columns into the box, the others at a half or at a third
    // and two thirds of the width, counted from two columns into the box.
    // The whole column is rounded, col + 2 + k * w / count: with an odd
    // column, rounding the fraction of the width alone lands one off.
    void place(int16_t col, int16_t w) {
        first_col[0] = static_cast<int16_t>(col + 4);
        for (int k = 1; k < count; ++k)
            first_col[k] = static_cast<int16_t>(round_half_even((col + 2) * count + k * w, count));
    }

    // Every caption inside the frame, a blank between it and the right
    // frame column and between it and the next caption.
    bool fit(int16_t col, int16_t w) const {
        for (int k = 0; k < count; ++k) {
            const int end = first_col[k] + static_cast<int>(captions[k].size());  // one past the caption
            if (end > col + w - 2) return false;
            if (k + 1 < count && end >= first_col[k + 1]) return false;
        }
        return true;
    }

    // The columns a mouse click counts for: one left of the caption to two
    // right of it.
    bool hit(int k, int16_t column) const {
        return column >= first_col[k] - 1 &&
               column <= first_col[k] + static_cast<int>(captions[k].size()) + 1;
    }

    void draw(int16_t row, int16_t attr, int16_t hiattr, int16_t sel) const {
        for (int k = 0; k < count; ++k) QPRINT(row, first_col[k], captions[k], attr);
        QPRINT(row, first_col[sel - 1], captions[sel - 1], hiattr);
    }
};

// The width comes from the two text lines. Where the buttons would run over
// the right frame or over each other, the box grows until they stand inside
// it apart from each other, but never past column 80: a box whose buttons
// stick out of it or hide each other asks a question that cannot be read.
// With text lines long enough for the buttons the width stays as the lines
// give it. The buttons are left placed for that width.
int16_t fitted_width(Buttons& buttons, int16_t col, std::size_t longest_line) {
    auto w = static_cast<int16_t>(4 + longest_line);
    buttons.place(col, w);
    while (!buttons.fit(col, w) && col + w - 1 < screen_columns) {
        ++w;
        buttons.place(col, w);
    }
    return w;
}

}  // namespace

int16_t CHOICEBOX(int16_t row, int16_t col, Cp437Text title, Cp437Text line1, Cp437Text line2,
                  Cp437Text caption1, Cp437Text caption2, Cp437Text caption3, int16_t attr, int16_t hiattr) {
    return choice_box_opening_on(1, row, col, title, line1, line2, caption1, caption2, caption3, attr,
                                 hiattr);
}

int16_t choice_box_opening_on(int16_t first, int16_t row, int16_t col, Cp437Text title, Cp437Text line1,
                              Cp437Text line2, Cp437Text caption1, Cp437Text caption2, Cp437Text caption3,
                              int16_t attr, int16_t hiattr) {
    Buttons buttons{static_cast<int16_t>(caption3.empty() ? 2 : 3), {caption1, caption2, caption3}, {}};

    const int16_t w = fitted_width(buttons, col, std::max(line1.size(), line2.size()));

    WOPEN(row, col, box_height, w, attr, frame_double, shadow_lower_left, zoom_from_center);
    WPRINT(place_top_left, title);
    WCENTER(1, line1);
    WCENTER(2, line2);
    const auto button_row = static_cast<int16_t>(row + button_line);
    int16_t sel = first >= 1 && first <= buttons.count ? first : int16_t{1};
    buttons.draw(button_row, attr, hiattr, sel);

    std::string key_text;
    int16_t key_code = 0;
    int16_t special = 0;
    for (;;) {
        int16_t wait_mode = choice_wait_mode();
        WAITINPUT(key_text, key_code, special, wait_mode);
        // An ordinary character changes nothing, not even the picture.
        if (special == FALSE) continue;
        if (special == TRUE) {
            if (key_code == key_left) {
                if (--sel == 0) sel = buttons.count;
            } else if (key_code == key_right) {
                if (++sel > buttons.count) sel = 1;
            } else if (key_code == key_enter) {
                WCLOSE();
                return sel;
            } else if (key_code == key_esc) {
                WCLOSE();
                return buttons.count;
            }
        }
        const MouseChoice mouse = mouse_choice_of(wait_mode);
        if (mouse != MouseChoice::none) {
            // A mouse event: special holds the column. The row does not
            // matter, and a later button's range overrides an earlier one.
            for (int k = 0; k < buttons.count; ++k)
                if (buttons.hit(k, special)) sel = static_cast<int16_t>(k + 1);
        }
        buttons.draw(button_row, attr, hiattr, sel);
        if (mouse == MouseChoice::take || mouse == MouseChoice::cancel) {
            pause_before_mouse_close();
            WCLOSE();
            return mouse == MouseChoice::take ? sel : buttons.count;
        }
        if (mouse == MouseChoice::point) yield_while_pointing();
    }
}

}  // namespace kombi
