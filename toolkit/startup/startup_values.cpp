/*
 * Sets the key codes, mouse codes, display settings and flags that STARTUP assigns back to 0 or
 * empty, so STARTUP has to run again before they are used.
 */
#include "kombi/startup.h"

namespace kombi {

// Until then TRUE equals FALSE, both 0 instead of -1 and 0, so comparing a flag with TRUE tells
// nothing.
void reset_startup_values() {
    // A new int16_t value is reset only if its address is added here.
    for (int16_t* value : {&FALSE, &TRUE, &key_esc, &key_right, &key_left, &key_up, &key_down, &key_enter,
                           &key_home, &key_end, &key_del, &key_ins, &key_backspace, &key_pgup, &key_pgdn,
                           &key_ctrl_right, &key_ctrl_left, &key_ctrl_home, &key_ctrl_end, &key_ctrl_c,
                           &key_ctrl_y, &key_ctrl_n, &key_ctrl_t, &key_ctrl_pgup, &key_ctrl_pgdn, &key_tab,
                           &mouse_left, &mouse_right, &mouse_both, &key_f1, &key_f2, &key_f3, &key_f4,
                           &key_f5, &key_f6, &key_f7, &key_f8, &key_f9, &key_f10, &mono_display,
                           &scheme_text, &scheme_text_blink, &scheme_bright, &scheme_bright_blink,
                           &scheme_window, &scheme_window_blink, &scheme_accent, &scheme_accent_blink,
                           &cursor_over_show, &cursor_over_start, &cursor_ins_show, &cursor_ins_start,
                           &screen_setup_done})
        *value = 0;
    // Being text, it cannot join the int16_t pointers above.
    numeric_chars.clear();
}

}  // namespace kombi
