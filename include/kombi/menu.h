// The selection menu: a framed window of items with a highlight bar. It takes
// its parameters from the menu variables and leaves the result in menu_choice.
#pragma once

#include <cstdint>
#include <string>

#include "kombi/table.h"
#include "kombi/window.h"  // frame styles, shadow kinds and zoom for menu_frame … menu_zoom

namespace kombi {

inline constexpr int16_t MaxMenuItems = 20;

inline Table<std::string, MaxMenuItems> menu_items;  // items 1 to menu_count
inline std::string menu_title;
inline int16_t menu_count = 0;
inline int16_t menu_start = 0;
inline int16_t menu_row = 0;
inline int16_t menu_col = 0;
inline int16_t menu_width = 0;
inline int16_t menu_attr = 0;
inline int16_t menu_bar_attr = 0;
inline int16_t menu_frame = 0;
inline int16_t menu_shadow = 0;
inline int16_t menu_zoom = 0;
inline int16_t menu_choice = 0;

void MENU();

void reset_menu_state();

}  // namespace kombi
