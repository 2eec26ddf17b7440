// The start-up, which every program built on the toolkit runs first, and the
// values it sets once per run: truth values, the named key codes, the numeric
// character set, the display type, the colour scheme, the field editor's
// cursor settings and the screen's ready flag. Before the start-up every
// integer is 0 and every string empty.
//
// The values live together in one StartupState; the system's names below
// refer to its members, so that a program reads and writes key_esc or
// scheme_window as it always has, and one assignment (startup_state = {})
// gives back the state of a program that has just started.
//
// TRUE and FALSE are variables of the system (-1 and 0 once the start-up has
// run). A header that defines them as macros of other values would turn every
// test of a flag into a wrong one; this header refuses to be compiled under
// such macros. Macros with the system's own values do no harm: they are set
// aside while the variables are declared.
#pragma once

#include <cstdint>
#include <string>

#if (defined(TRUE) && (TRUE) != -1) || (defined(FALSE) && (FALSE) != 0)
#error \
    "kombi/startup/startup.h: TRUE and FALSE are defined as macros with values other than the system's -1 and 0. Include the kombi headers before that header, or #undef TRUE and FALSE first."
#endif
#pragma push_macro("TRUE")
#pragma push_macro("FALSE")
#undef TRUE
#undef FALSE

namespace kombi {

// Sets everything below, asks the machine for the display type, creates the
// window tables and sets the ready flags.
void STARTUP();

struct StartupState {
    int16_t FALSE = 0;
    int16_t TRUE = 0;
    int16_t key_esc = 0, key_right = 0, key_left = 0, key_up = 0, key_down = 0;
    int16_t key_enter = 0, key_home = 0, key_end = 0, key_del = 0, key_ins = 0;
    int16_t key_backspace = 0, key_pgup = 0, key_pgdn = 0, key_ctrl_right = 0, key_ctrl_left = 0;
    int16_t key_ctrl_home = 0, key_ctrl_end = 0, key_ctrl_c = 0, key_ctrl_y = 0, key_ctrl_n = 0;
    int16_t key_ctrl_t = 0, key_ctrl_pgup = 0, key_ctrl_pgdn = 0, key_tab = 0, mouse_left = 0;
    int16_t mouse_right = 0, mouse_both = 0, key_f1 = 0, key_f2 = 0, key_f3 = 0;
    int16_t key_f4 = 0, key_f5 = 0, key_f6 = 0, key_f7 = 0, key_f8 = 0;
    int16_t key_f9 = 0, key_f10 = 0;
    std::string numeric_chars;
    int16_t mono_display = 0, scheme_text = 0, scheme_text_blink = 0, scheme_bright = 0;
    int16_t scheme_bright_blink = 0, scheme_window = 0, scheme_window_blink = 0, scheme_accent = 0;
    int16_t scheme_accent_blink = 0, cursor_over_show = 0, cursor_over_start = 0, cursor_ins_show = 0;
    int16_t cursor_ins_start = 0, screen_setup_done = 0;

    bool operator==(const StartupState&) const = default;
};

inline StartupState startup_state;

inline int16_t& FALSE = startup_state.FALSE;
inline int16_t& TRUE = startup_state.TRUE;

inline int16_t& key_esc = startup_state.key_esc;
inline int16_t& key_right = startup_state.key_right;
inline int16_t& key_left = startup_state.key_left;
inline int16_t& key_up = startup_state.key_up;
inline int16_t& key_down = startup_state.key_down;
inline int16_t& key_enter = startup_state.key_enter;
inline int16_t& key_home = startup_state.key_home;
inline int16_t& key_end = startup_state.key_end;
inline int16_t& key_del = startup_state.key_del;
inline int16_t& key_ins = startup_state.key_ins;
inline int16_t& key_backspace = startup_state.key_backspace;
inline int16_t& key_pgup = startup_state.key_pgup;
inline int16_t& key_pgdn = startup_state.key_pgdn;
inline int16_t& key_ctrl_right = startup_state.key_ctrl_right;
inline int16_t& key_ctrl_left = startup_state.key_ctrl_left;
inline int16_t& key_ctrl_home = startup_state.key_ctrl_home;
inline int16_t& key_ctrl_end = startup_state.key_ctrl_end;
inline int16_t& key_ctrl_c = startup_state.key_ctrl_c;
inline int16_t& key_ctrl_y = startup_state.key_ctrl_y;
inline int16_t& key_ctrl_n = startup_state.key_ctrl_n;
inline int16_t& key_ctrl_t = startup_state.key_ctrl_t;
inline int16_t& key_ctrl_pgup = startup_state.key_ctrl_pgup;
inline int16_t& key_ctrl_pgdn = startup_state.key_ctrl_pgdn;
inline int16_t& key_tab = startup_state.key_tab;
inline int16_t& mouse_left = startup_state.mouse_left;
inline int16_t& mouse_right = startup_state.mouse_right;
inline int16_t& mouse_both = startup_state.mouse_both;
inline int16_t& key_f1 = startup_state.key_f1;
inline int16_t& key_f2 = startup_state.key_f2;
inline int16_t& key_f3 = startup_state.key_f3;
inline int16_t& key_f4 = startup_state.key_f4;
inline int16_t& key_f5 = startup_state.key_f5;
inline int16_t& key_f6 = startup_state.key_f6;
inline int16_t& key_f7 = startup_state.key_f7;
inline int16_t& key_f8 = startup_state.key_f8;
inline int16_t& key_f9 = startup_state.key_f9;
inline int16_t& key_f10 = startup_state.key_f10;

inline std::string& numeric_chars = startup_state.numeric_chars;

inline int16_t& mono_display = startup_state.mono_display;
inline int16_t& scheme_text = startup_state.scheme_text;
inline int16_t& scheme_text_blink = startup_state.scheme_text_blink;
inline int16_t& scheme_bright = startup_state.scheme_bright;
inline int16_t& scheme_bright_blink = startup_state.scheme_bright_blink;
inline int16_t& scheme_window = startup_state.scheme_window;
inline int16_t& scheme_window_blink = startup_state.scheme_window_blink;
inline int16_t& scheme_accent = startup_state.scheme_accent;
inline int16_t& scheme_accent_blink = startup_state.scheme_accent_blink;
inline int16_t& cursor_over_show = startup_state.cursor_over_show;
inline int16_t& cursor_over_start = startup_state.cursor_over_start;
inline int16_t& cursor_ins_show = startup_state.cursor_ins_show;
inline int16_t& cursor_ins_start = startup_state.cursor_ins_start;
inline int16_t& screen_setup_done = startup_state.screen_setup_done;

}  // namespace kombi

#pragma pop_macro("FALSE")
#pragma pop_macro("TRUE")
