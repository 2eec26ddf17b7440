/*
 * Gives the toolkit's global variables their starting values, in an order that matters. Truth
 * values are set before the display test, which stores one of them in mono_display, and the colour
 * scheme then compares that flag with TRUE. The equipment word thus decides both cursor settings
 * and colours. The window tables are cleared before the two ready flags are raised.
 */
#include "app/startup.h"

#include <cstdint>

#include "inc/top/window/colorattr.h"
#include "inc/top/window/startup_values.h"
#include "inc/top/window/the_machine.h"
#include "inc/top/window/window_stack.h"

namespace kombi {

namespace {

// Holds a pointer to the variable, so the table itself can be constant while the loop in STARTUP
// writes through it.
struct NamedKey {
    int16_t* variable;
    int16_t code;
};

// The named key codes, in the order the start-up sets them.
const NamedKey key_table[] = {
    {&key_esc, 27},         {&key_right, 77},      {&key_left, 75},       {&key_up, 72},
    {&key_down, 80},        {&key_enter, 13},      {&key_home, 71},       {&key_end, 79},
    {&key_del, 83},         {&key_ins, 82},        {&key_backspace, 8},   {&key_pgup, 73},
    {&key_pgdn, 81},        {&key_ctrl_right, 116}, {&key_ctrl_left, 115}, {&key_ctrl_home, 119},
    {&key_ctrl_end, 117},   {&key_ctrl_c, 3},      {&key_ctrl_y, 25},     {&key_ctrl_n, 14},
    {&key_ctrl_t, 20},      {&key_ctrl_pgup, 132}, {&key_ctrl_pgdn, 118}, {&key_tab, 9},
    {&mouse_left, 1},       {&mouse_right, 2},     {&mouse_both, 3},      {&key_f1, 59},
    {&key_f2, 60},          {&key_f3, 61},         {&key_f4, 62},         {&key_f5, 63},
    {&key_f6, 64},          {&key_f7, 65},         {&key_f8, 66},         {&key_f9, 67},
    {&key_f10, 68},
};

// Bits 4 and 5 of the equipment word: the initial video mode; both set is the
// 80 x 25 monochrome display.
constexpr uint16_t initial_video_mode_bits = 0x30;

void set_cursor_settings(int16_t over_show, int16_t over_start, int16_t ins_show, int16_t ins_start) {
    cursor_over_show = over_show;
    cursor_over_start = over_start;
    cursor_ins_show = ins_show;
    cursor_ins_start = ins_start;
}

// Reads mono_display, so it must run after the display test. Blinking variants add 16 to the first
// colour: 2 becomes 18, and the accent's 14 becomes 30.
void set_colour_scheme() {
    if (mono_display == TRUE) {
        scheme_text = 2;
        scheme_text_blink = 16 + 2;
        scheme_bright = 10;
        scheme_bright_blink = 16 + 10;
        scheme_window = COLORATTR(0, 7);
        scheme_window_blink = COLORATTR(16, 7);
        scheme_accent = COLORATTR(9, 0);
        scheme_accent_blink = COLORATTR(25, 0);
    } else {
        scheme_text = 6;
        scheme_text_blink = 16 + 6;
        scheme_bright = 15;
        scheme_bright_blink = 16 + 15;
        scheme_window = COLORATTR(0, 7);
        scheme_window_blink = COLORATTR(16, 5);
        scheme_accent = COLORATTR(14, 3);
        scheme_accent_blink = COLORATTR(30, 3);
    }
}

// The window tables live for the whole run; creating them means every entry 0.
void create_window_tables() {
    // The list holds pointers so that clear acts on the tables themselves, not on copies; its
    // elements must share one type, so a table of another type needs its own call.
    for (auto* table : {&WinTop, &WinHeight, &WinLeft, &WinWidth, &WinAttr, &WinStyle, &WinShadow})
        table->clear();
    SaveBuf.clear();
    WinSavePos.clear();
}

}  // namespace

void STARTUP() {
    for (const NamedKey& key : key_table) *key.variable = key.code;
    FALSE = 0;
    // Inverting every bit of 0 gives -1, not 1, so a flag holding 1 would fail a comparison with
    // TRUE.
    TRUE = static_cast<int16_t>(~FALSE);
    numeric_chars = "0123456789.-+";

    const uint16_t equipment = machine().equipment_word();
    // Both bits must be set: a masked value of 0x10 or 0x20 takes the colour branch.
    if ((equipment & initial_video_mode_bits) == initial_video_mode_bits) {
        mono_display = TRUE;
        set_cursor_settings(11, 12, 7, 12);
    } else {
        mono_display = FALSE;
        set_cursor_settings(7, 7, 7, 0);
    }
    set_colour_scheme();

    create_window_tables();
    screen_setup_done = TRUE;
    window_setup_done = TRUE;
}

}  // namespace kombi
