// The selection menu: a framed window of items with a highlight bar. It takes
// its parameters from the menu variables and leaves the result in menu_choice.
#pragma once

#include <cstdint>

#include "kombi/base/text.h"
#include "kombi/screen/table.h"
#include "kombi/window/window.h"  // frame styles, shadow kinds and zoom for menu_frame … menu_zoom

namespace kombi {

inline constexpr int16_t MaxMenuItems = 20;

// The menu variables live together in menu_state; the system's names below
// refer to its members, and one assignment (menu_state = {}) gives back the
// state of a program that has just started. The texts take what Cp437Text
// takes: menu_items(1) = "Größe"_cp437, or a text built at run time.
struct MenuState {
    Table<Cp437String, MaxMenuItems> menu_items;  // items 1 to menu_count
    Cp437String menu_title;
    int16_t menu_count = 0, menu_start = 0, menu_row = 0, menu_col = 0, menu_width = 0;
    int16_t menu_attr = 0, menu_bar_attr = 0, menu_frame = 0, menu_shadow = 0, menu_zoom = 0;
    int16_t menu_choice = 0;

    bool operator==(const MenuState&) const = default;
};

inline MenuState menu_state;

inline Table<Cp437String, MaxMenuItems>& menu_items = menu_state.menu_items;
inline Cp437String& menu_title = menu_state.menu_title;
inline int16_t& menu_count = menu_state.menu_count;
inline int16_t& menu_start = menu_state.menu_start;
inline int16_t& menu_row = menu_state.menu_row;
inline int16_t& menu_col = menu_state.menu_col;
inline int16_t& menu_width = menu_state.menu_width;
inline int16_t& menu_attr = menu_state.menu_attr;
inline int16_t& menu_bar_attr = menu_state.menu_bar_attr;
inline int16_t& menu_frame = menu_state.menu_frame;
inline int16_t& menu_shadow = menu_state.menu_shadow;
inline int16_t& menu_zoom = menu_state.menu_zoom;
inline int16_t& menu_choice = menu_state.menu_choice;

// Opens a window at menu_row, menu_col, menu_count + 2 rows high and
// menu_width wide (menu_attr, menu_frame, menu_shadow, menu_zoom), the title
// on its top frame line and the items 1 to menu_count (1-20) centred, and
// moves a bar (menu_bar_attr) with cursor up and down, wrapping round. The
// bar starts on menu_choice, or menu_start when that is 0. Enter leaves the
// item in menu_choice, Esc 0; with a mouse present, a left click moves the
// bar to the item's row, a right click chooses, both buttons cancel. More
// than 20 items is fatal error 9.
void MENU();

}  // namespace kombi
