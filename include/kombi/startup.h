// The start-up, which every program built on the toolkit runs first, and the
// values it sets once per run: truth values, the named key codes, the numeric
// character set, the display type, the colour scheme, the field editor's
// cursor settings and the screen's ready flag. Before the start-up every
// integer is 0 and every string empty.
#pragma once

#include <cstdint>
#include <string>

namespace kombi {

// Sets everything below, asks the machine for the display type, creates the
// window tables and sets the ready flags.
void STARTUP();

inline int16_t FALSE = 0;
inline int16_t TRUE = 0;

inline int16_t key_esc = 0, key_right = 0, key_left = 0, key_up = 0, key_down = 0;
inline int16_t key_enter = 0, key_home = 0, key_end = 0, key_del = 0, key_ins = 0;
inline int16_t key_backspace = 0, key_pgup = 0, key_pgdn = 0;
inline int16_t key_ctrl_right = 0, key_ctrl_left = 0, key_ctrl_home = 0, key_ctrl_end = 0;
inline int16_t key_ctrl_c = 0, key_ctrl_y = 0, key_ctrl_n = 0, key_ctrl_t = 0;
inline int16_t key_ctrl_pgup = 0, key_ctrl_pgdn = 0, key_tab = 0;
inline int16_t mouse_left = 0, mouse_right = 0, mouse_both = 0;
inline int16_t key_f1 = 0, key_f2 = 0, key_f3 = 0, key_f4 = 0, key_f5 = 0;
inline int16_t key_f6 = 0, key_f7 = 0, key_f8 = 0, key_f9 = 0, key_f10 = 0;

inline std::string numeric_chars;

inline int16_t mono_display = 0;

inline int16_t scheme_text = 0, scheme_text_blink = 0;
inline int16_t scheme_bright = 0, scheme_bright_blink = 0;
inline int16_t scheme_window = 0, scheme_window_blink = 0;
inline int16_t scheme_accent = 0, scheme_accent_blink = 0;

inline int16_t cursor_over_show = 0, cursor_over_start = 0;
inline int16_t cursor_ins_show = 0, cursor_ins_start = 0;

inline int16_t screen_setup_done = 0;

// Back to the program-start state: every value above 0 or empty.
void reset_startup_values();

}  // namespace kombi
