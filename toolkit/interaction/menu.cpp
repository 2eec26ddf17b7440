// The selection menu. The window is open only while MENU runs: it opens with
// WOPEN, the items are written once, and only the highlight bar changes until
// Enter, Esc or a mouse choice closes the window again with WCLOSE.
#include "kombi/interaction/menu.h"

#include "kombi/interaction/input_wait.h"
#include "kombi/screen/qfill.h"
#include "kombi/screen/qprint.h"
#include "kombi/startup/startup.h"
#include "kombi/window/mouse.h"
#include "kombi/window/window.h"
#include "kombi/window/wprint.h"
#include "toolkit/interaction/mouse_choice.h"

namespace kombi {

namespace {

// The current window's geometry, which the menu draws in.
struct MenuWindow {
    int16_t row, col, width, attr;

    void bar(int16_t item, int16_t bar_attr) const {
        QATTR(static_cast<int16_t>(row + item), static_cast<int16_t>(col + 1), 1,
              static_cast<int16_t>(width - 2), bar_attr);
    }
};

MenuWindow open_menu_window() {
    WOPEN(menu_row, menu_col, static_cast<int16_t>(menu_count + 2), menu_width, menu_attr, menu_frame,
          menu_shadow, menu_zoom);
    WPRINT(place_top_center, menu_title);
    const MenuWindow window{WinTop(WinCount), WinLeft(WinCount), WinWidth(WinCount), WinAttr(WinCount)};
    // Centred between the left frame side and the column beyond the right one.
    for (int16_t i = 1; i <= menu_count; ++i) {
        QPRINTC(static_cast<int16_t>(window.row + i), window.col,
                static_cast<int16_t>(window.col + window.width), menu_items(i), window.attr);
    }
    return window;
}

// Waits until something other than an ordinary character arrives: a special
// key, or (with a mouse) a button state. Ordinary keys leave the bar alone.
void wait_for_action(std::string& key_text, int16_t& key_code, int16_t& special, int16_t& buttons) {
    const int16_t mode = choice_wait_mode();
    do {
        buttons = mode;
        WAITINPUT(key_text, key_code, special, buttons);
    } while (special == FALSE && buttons == button_none);
}

}  // namespace

void MENU() {
    const MenuWindow window = open_menu_window();
    if (menu_choice == 0) menu_choice = menu_start != 0 ? menu_start : int16_t{1};

    std::string key_text;
    int16_t key_code = 0, special = 0, buttons = 0;
    for (;;) {
        window.bar(menu_choice, menu_bar_attr);
        wait_for_action(key_text, key_code, special, buttons);
        window.bar(menu_choice, window.attr);

        if (special == TRUE) {
            if (key_code == key_up) {
                --menu_choice;
            } else if (key_code == key_down) {
                ++menu_choice;
            } else if (key_code == key_enter) {
                WCLOSE();
                return;
            } else if (key_code == key_esc) {
                menu_choice = 0;
                WCLOSE();
                return;
            }
            if (menu_choice > menu_count) menu_choice = 1;
            if (menu_choice < 1) menu_choice = menu_count;
        }

        const MouseChoice mouse = mouse_choice_of(buttons);
        if (mouse != MouseChoice::none) {
            // key_code holds the mouse row; the column does not matter.
            for (int16_t j = 1; j <= menu_count; ++j) {
                if (window.row + j == key_code) menu_choice = j;
            }
            if (mouse == MouseChoice::point) {
                yield_while_pointing();
                continue;
            }
            if (mouse == MouseChoice::cancel) menu_choice = 0;
            pause_before_mouse_close();
            WCLOSE();
            return;
        }
    }
}

}  // namespace kombi
