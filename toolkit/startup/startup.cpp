/*
 * Gives the toolkit's shared globals their starting values: key codes, truth values, colours,
 * cursor settings and window tables. STARTUP copies the key table out through pointers, then picks
 * one of two settings records by the display the machine reports and hands it on to be spread over
 * the globals. It returns nothing; the globals are the result. It has to run before the first
 * WOPEN, since clearing the tables wipes the positions and saved cells that WCLOSE needs.
 */
#include "kombi/startup/startup.h"

#include <cstdint>

#include "kombi/base/bios_keys.h"
#include "kombi/base/pc.h"
#include "kombi/base/the_machine.h"
#include "kombi/screen/colorattr.h"
#include "kombi/window/window.h"

namespace kombi {

namespace {

struct NamedKey {
    // Written through without a null check, so each entry has to point at a real variable.
    int16_t* variable;
    // For the mouse entries this is a button mask: both buttons is 3, the left 1 plus the right 2.
    int16_t code;
};

// The named key codes, in the order the start-up sets them.
// clang-format off
const NamedKey key_table[] = {
    {&key_esc, bios_keys::esc.code},
    {&key_right, bios_keys::right.code},
    {&key_left, bios_keys::left.code},
    {&key_up, bios_keys::up.code},
    {&key_down, bios_keys::down.code},
    {&key_enter, bios_keys::enter.code},
    {&key_home, bios_keys::home.code},
    {&key_end, bios_keys::end.code},
    {&key_del, bios_keys::del.code},
    {&key_ins, bios_keys::ins.code},
    {&key_backspace, bios_keys::backspace.code},
    {&key_pgup, bios_keys::pgup.code},
    {&key_pgdn, bios_keys::pgdn.code},
    {&key_ctrl_right, bios_keys::ctrl_right.code},
    {&key_ctrl_left, bios_keys::ctrl_left.code},
    {&key_ctrl_home, bios_keys::ctrl_home.code},
    {&key_ctrl_end, bios_keys::ctrl_end.code},
    {&key_ctrl_c, bios_keys::ctrl_c.code},
    {&key_ctrl_y, bios_keys::ctrl_y.code},
    {&key_ctrl_n, bios_keys::ctrl_n.code},
    {&key_ctrl_t, bios_keys::ctrl_t.code},
    {&key_ctrl_pgup, bios_keys::ctrl_pgup.code},
    {&key_ctrl_pgdn, bios_keys::ctrl_pgdn.code},
    {&key_tab, bios_keys::tab.code},
    {&mouse_left, 1},
    {&mouse_right, 2},
    {&mouse_both, 3},
    {&key_f1, bios_keys::f1.code},
    {&key_f2, bios_keys::f2.code},
    {&key_f3, bios_keys::f3.code},
    {&key_f4, bios_keys::f4.code},
    {&key_f5, bios_keys::f5.code},
    {&key_f6, bios_keys::f6.code},
    {&key_f7, bios_keys::f7.code},
    {&key_f8, bios_keys::f8.code},
    {&key_f9, bios_keys::f9.code},
    {&key_f10, bios_keys::f10.code},
};
// clang-format on

// What the display type decides: the colour scheme (two colour numbers and the
// colour pairs of four attributes) and the field editor's cursor settings.
struct DisplaySettings {
    int16_t text, bright;
    int16_t window[2], window_blink[2], accent[2], accent_blink[2];  // fg, bg for COLORATTR
    int16_t over_show, over_start, ins_show, ins_start;
};

// Filled by position, so reordering the fields of DisplaySettings silently shifts these numbers;
// here the last four give over 11, 12 and insert 7, 12.
constexpr DisplaySettings monochrome_settings = {2, 10, {0, 7}, {16, 7}, {9, 0}, {25, 0}, 11, 12, 7, 12};
constexpr DisplaySettings color_settings = {6, 15, {0, 7}, {16, 5}, {14, 3}, {30, 3}, 7, 7, 7, 0};

void apply_display_settings(const DisplaySettings& d) {
    cursor_over_show = d.over_show;
    cursor_over_start = d.over_start;
    cursor_ins_show = d.ins_show;
    cursor_ins_start = d.ins_start;
    scheme_text = d.text;
    // The blinking form is the plain colour number plus 16: text 6 gives 22, bright 15 gives 31.
    scheme_text_blink = static_cast<int16_t>(16 + d.text);
    scheme_bright = d.bright;
    scheme_bright_blink = static_cast<int16_t>(16 + d.bright);
    scheme_window = COLORATTR(d.window[0], d.window[1]);
    scheme_window_blink = COLORATTR(d.window_blink[0], d.window_blink[1]);
    scheme_accent = COLORATTR(d.accent[0], d.accent[1]);
    scheme_accent_blink = COLORATTR(d.accent_blink[0], d.accent_blink[1]);
}

// The window tables live for the whole run; creating them means every entry 0.
void create_window_tables() {
    for (auto* table : {&WinTop, &WinHeight, &WinLeft, &WinWidth, &WinAttr, &WinStyle, &WinShadow})
        table->clear();
    SaveBuf.clear();
    // WOPEN only writes the slot after its own, so the first window's save position is the 0 set
    // here.
    WinSavePos.clear();
}

}  // namespace

void STARTUP() {
    for (const NamedKey& key : key_table) *key.variable = key.code;
    FALSE = 0;
    // Flipping every bit of 0 gives -1, so FALSE must be set first.
    TRUE = static_cast<int16_t>(~FALSE);
    numeric_chars = "0123456789.-+";

    const uint16_t equipment = machine().equipment_word();
    // The video bits are compared as a group; any pattern but the monochrome one selects the
    // colour settings.
    mono_display = (equipment & pc::equipment_video_bits) == pc::equipment_mono_display ? TRUE : FALSE;
    apply_display_settings(mono_display == TRUE ? monochrome_settings : color_settings);

    create_window_tables();
    screen_setup_done = TRUE;
    window_setup_done = TRUE;
}

}  // namespace kombi
