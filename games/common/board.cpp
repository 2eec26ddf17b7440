#include "games/common/board.h"

#include "kombi/services/window_helpers.h"
#include "kombi/startup/startup.h"
#include "kombi/window/window.h"
#include "kombi/window/wprint.h"

namespace kombi::games {

namespace {

constexpr int16_t margin = 2;  // offset of the text from the frame, on both sides

}  // namespace

void open_board(std::string_view title, int16_t height) {
    WOPEN(board_row, board_col, height, board_width, scheme_window, frame_double, shadow_lower_left,
          zoom_from_center);
    WPRINT(place_top_center, title);
}

void board_heading(std::string_view left, std::string_view right) {
    const auto right_offset = static_cast<int16_t>(board_width - margin - static_cast<int>(right.size()));
    // One blank at least between the two.
    const bool side_by_side = margin + static_cast<int>(left.size()) < right_offset;
    WPRINTAT(1, margin, left);
    WPRINTAT(side_by_side ? 1 : 2, right_offset, right);
}

}  // namespace kombi::games
