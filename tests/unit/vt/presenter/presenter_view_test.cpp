// Where the picture stands in windows of every size, which rows a window one
// row short shows, and the mouse counted from the picture's corner.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "platform/common/picture_view.h"

namespace {

using kombi::first_row_to_show;
using kombi::MouseReport;
using kombi::PictureMouse;
using kombi::PictureView;
using kombi::view_in;
using kombi::window_fits;

using Cells = std::array<uint16_t, 2000>;

// view_in halves the spare cells and rounds down, so an odd one lies right of or below the
// picture: at 120 x 30 the five spare rows put 2 above and 3 below, and the 40 spare columns put
// 20 on each side. The wanted view reads top, left, first row, last row.
TEST(PictureView, StandsCentredAndGivesWayByARowAt24) {
    struct Case {
        const char* name;
        int columns, rows, first_row;
        PictureView want;
    };
    for (const Case& c : {
             Case{"the picture's size", 80, 25, 1, {0, 0, 1, 25}},
             Case{"a cell to spare goes right and below", 81, 26, 1, {0, 0, 1, 25}},
             Case{"120 x 40", 120, 40, 1, {7, 20, 1, 25}},
             Case{"Windows' console, 120 x 30", 120, 30, 1, {2, 20, 1, 25}},
             Case{"a choice of rows counts only where one row is short", 120, 40, 2, {7, 20, 1, 25}},
             Case{"80 x 24, row 25 gives way", 80, 24, 1, {0, 0, 1, 24}},
             Case{"80 x 24, row 1 gives way", 80, 24, 2, {0, 0, 2, 25}},
             Case{"wide and 24 rows", 100, 24, 2, {0, 10, 2, 25}},
         }) {
        SCOPED_TRACE(c.name);
        const PictureView view = view_in(c.columns, c.rows, c.first_row);
        EXPECT_EQ(view, c.want) << view.top << "," << view.left << " rows " << view.first_row << "-"
                                << view.last_row;
        // Every row shown lands inside the window, the first at the top of the picture's place.
        EXPECT_EQ(view.window_row(view.first_row), c.want.top + 1);
        // Row 25 at 80 x 24 with first row 2 lands on window row 24, the last there is.
        EXPECT_LE(view.window_row(view.last_row), c.rows);
        EXPECT_LE(view.window_col(80), c.columns);
    }
    // 80 x 24 is the smallest window that fits: one row can give way, a second cannot, and a
    // column never does, however many rows there are.
    EXPECT_TRUE(window_fits(80, 24));
    EXPECT_FALSE(window_fits(80, 23));
    EXPECT_FALSE(window_fits(79, 40));
}

// The shading of a backdrop on rows 24 and 25, a box above it.
Cells backdrop() {
    Cells cells;
    cells.fill(0x30B1);
    // The box stands on row 11, far from the two rows that are compared.
    for (int col = 20; col < 60; ++col) cells[10 * 80 + col] = 0x1F41;
    return cells;
}

TEST(PictureView, RowTwentyFiveGivesWayOnlyWhileItShowsWhatTheRowAboveShows) {
    Cells blanks_alike;
    blanks_alike.fill(0x1720);
    // Row 25 begins at index 24 * 80. Its codes 00 and FF and its text colours differ from the
    // 1720 of row 24, but the background is 1 throughout, so both rows look the same.
    for (int col = 0; col < 80; ++col)
        blanks_alike[24 * 80 + col] = static_cast<uint16_t>(col % 2 ? 0x1F00 : 0x17FF);
    Cells text_on_25 = backdrop();
    // Only the character differs here; the attribute stays 30 as in the row above.
    text_on_25[24 * 80 + 3] = 0x3046;
    Cells colour_on_25 = backdrop();
    // Only the attribute differs, and in the last column, so a comparison that stops early would
    // miss it.
    colour_on_25[24 * 80 + 79] = 0x40B1;
    struct Case {
        const char* name;
        Cells cells;
        bool cursor_visible;
        int cursor_row;
        int want;
    };
    // A visible cursor on an end row decides before the contents do: text_on_25 alone gives 2, but
    // with the cursor on row 1 it gives 1.
    for (const Case& c : {
             Case{"shading below shading", backdrop(), false, 25, 1},
             Case{"blanks of one background, whatever the character or colour", blanks_alike, false, 1, 1},
             Case{"a letter on row 25", text_on_25, false, 1, 2},
             Case{"a cell of another colour on row 25", colour_on_25, false, 1, 2},
             Case{"the text cursor on row 25", backdrop(), true, 25, 2},
             Case{"the text cursor on row 1 keeps row 1 in view", text_on_25, true, 1, 1},
             Case{"a hidden cursor on row 25 counts for nothing", backdrop(), false, 25, 1},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(first_row_to_show(c.cells, c.cursor_visible, c.cursor_row), c.want);
    }
}

// A sequence of reports through one mouse: each line what the terminal
// reported and what the program gets.
TEST(PictureMouse, CountsFromThePicturesCornerAndTakesNoClickOutsideIt) {
    const PictureView centred = view_in(120, 40);  // picture at rows 8-32, columns 21-100
    const PictureView scrolled = view_in(80, 24, 2);
    struct Step {
        const char* name;
        PictureView view;
        // A report reads buttons, column, row, then the wheel's steps, which are 0 where left out.
        MouseReport window, want;
    };
    // The order matters, since a press outside leaves its button ignored until it is released:
    // after the press at column 5, buttons 3 inside count as 2, because button 1 is still the
    // ignored one.
    const Step steps[] = {
        {"a press on the picture's corner", centred, {1, 21, 8}, {1, 1, 1}},
        {"released", centred, {0, 21, 8}, {0, 1, 1}},
        {"a press on a menu item", centred, {1, 61, 17}, {1, 41, 10}},
        {"dragged out of the picture: still held, at its edge", centred, {1, 110, 17}, {1, 80, 10}},
        {"released outside", centred, {0, 110, 17}, {0, 80, 10}},
        {"a press left of the picture is no click", centred, {1, 5, 17}, {0, 1, 10}},
        {"nor when dragged in", centred, {1, 30, 17}, {0, 10, 10}},
        {"a second button pressed inside counts", centred, {3, 30, 17}, {2, 10, 10}},
        {"released, the first counts again", centred, {0, 30, 17}, {0, 10, 10}},
        {"above the picture", centred, {0, 50, 2}, {0, 30, 1}},
        {"below the picture", centred, {0, 50, 39}, {0, 30, 25}},
        {"row 1 given way: the top row is the picture's second", scrolled, {1, 10, 1}, {1, 10, 2}},
        {"and the bottom row its 25th", scrolled, {0, 10, 24}, {0, 10, 25}},
        {"the wheel turned on the picture", centred, {0, 61, 17, 2}, {0, 41, 10, 2}},
        {"and beside it: no step", centred, {0, 110, 17, -1}, {0, 80, 10}},
    };
    // One mouse serves all the steps; a fresh one for each would forget which buttons were pressed
    // outside.
    PictureMouse mouse;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const MouseReport got = mouse.report(step.window, step.view);
        EXPECT_EQ(got, step.want) << "buttons " << got.buttons << " at " << got.row << "," << got.col;
    }
}

}  // namespace
