// The board every game of the pack shows its state on: a double-framed window
// on the left of the backdrop, the game's menus to the right of it.
#pragma once

#include <cstdint>
#include <string_view>

namespace kombi::games {

inline constexpr int16_t board_row = 3, board_col = 4, board_height = 13, board_width = 50;
// Where the game's action menu opens, and its lists (of shares, goods,
// towns) a little lower: right of the board and its shadow, so that the
// board stays in sight, for items of up to 18 characters.
inline constexpr int16_t action_menu_row = 4, action_menu_col = 58, list_menu_col = 56;

// Opens the board with its title in the top frame line, height rows high
// with its frame; the game closes it.
void open_board(std::string_view title, int16_t height = board_height);

// Line 1 of the board: left flush left, right flush right. When the two would
// meet, right goes to line 2, which every board leaves blank for it.
void board_heading(std::string_view left, std::string_view right);

}  // namespace kombi::games
