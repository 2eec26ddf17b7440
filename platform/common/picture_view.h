// Where the 80 x 25 picture stands in a terminal (or a console window) of any
// size, and which of its rows show there.
//
// In a larger window the picture stands centred (an odd cell to spare goes
// to the right and below), the rest of the window blank. A window of 24 rows
// shows 24 of the picture's 25: row 25 gives way while it holds only what
// the row above it holds (the shading of a backdrop, say), else row 1 gives
// way and the view is scrolled by one, so that nothing a program shows on
// the last row is out of view without a sign; a visible text cursor is
// always in view. A window narrower than 80 columns or shorter than 24 rows
// cannot show the picture.
//
// The mouse's cells are counted from the picture's corner: a report from a
// cell outside the picture is taken to the nearest cell of the picture, and
// a button pressed there is no click (it counts from its release on), and a
// turn of the wheel there no step.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "kombi/base/pc.h"
#include "platform/common/mouse_driver.h"

namespace kombi {

inline constexpr int picture_rows = pc::text_rows;
inline constexpr int picture_columns = pc::text_columns;
// The fewest rows that show the picture: one row gives way.
inline constexpr int fewest_rows = picture_rows - 1;

struct PictureView {
    int top = 0;        // window rows above the first row shown
    int left = 0;       // window columns left of the picture
    int first_row = 1;  // the picture's rows shown, counted from 1
    int last_row = picture_rows;

    bool operator==(const PictureView&) const = default;
    bool shows(int row, int col) const {
        return row >= first_row && row <= last_row && col >= 1 && col <= picture_columns;
    }
    // The window's cell of a picture cell, counted from 1.
    int window_row(int row) const { return top + row - first_row + 1; }
    int window_col(int col) const { return left + col; }
};

// The view in a window of the given size; first_row as first_row_to_show()
// chose it (it matters only where one row gives way).
PictureView view_in(int columns, int rows, int first_row = 1);

// The window shows the picture (or all but one of its rows).
bool window_fits(int columns, int rows);

// The picture row that comes first in a window one row short, for the
// picture's cells and its text cursor (shown or not, at row).
int first_row_to_show(const pc::PageCells& cells, bool cursor_visible, int cursor_row);

// The mouse as the program sees it: the terminal's reports in the picture's
// cells, presses outside the picture dropped until their release.
class PictureMouse {
public:
    MouseReport report(const MouseReport& window_report, const PictureView& view);

private:
    int16_t held_ = 0;     // the buttons held at the last report
    int16_t ignored_ = 0;  // buttons pressed outside the picture, still held
};

}  // namespace kombi
