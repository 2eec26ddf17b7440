/*
 * Fits the 80 x 25 picture into a window and turns mouse reports from window cells into picture
 * cells. first_row_to_show picks the row that view_in takes as first_row when the window is too
 * short for all 25, and PictureMouse::report maps through the resulting view. Only PictureMouse
 * keeps state between calls.
 */
#include "platform/common/picture_view.h"

#include <algorithm>

namespace kombi {

namespace {

// A cell's character shows nothing: only its background does.
bool blank_character(uint8_t character) {
    return character == 0x00 || character == 0x20 || character == 0xFF;
}

// Two cells look alike: the same word, or two blanks on one background.
bool look_alike(uint16_t a, uint16_t b) {
    if (a == b) return true;
    // The foreground colour is left out, since a blank shows none of it: 0720h and 0F00h look
    // alike, 0720h and 1720h do not.
    return blank_character(static_cast<uint8_t>(a & 0xFF)) &&
           blank_character(static_cast<uint8_t>(b & 0xFF)) && (a >> 12) == (b >> 12);
}

int16_t clamped(int value, int first, int last) {
    return static_cast<int16_t>(std::clamp(value, first, last));
}

}  // namespace

bool window_fits(int columns, int rows) { return columns >= picture_columns && rows >= fewest_rows; }

PictureView view_in(int columns, int rows, int first_row) {
    PictureView view;
    view.left = std::max(0, (columns - picture_columns) / 2);
    if (rows >= picture_rows) {
        view.top = (rows - picture_rows) / 2;
    } else {
        // The clamp leaves 1 or 2, so the view is rows 1 to 24 or 2 to 25; top stays 0.
        view.first_row = std::clamp(first_row, 1, picture_rows - fewest_rows + 1);
        view.last_row = view.first_row + fewest_rows - 1;
    }
    return view;
}

int first_row_to_show(const pc::PageCells& cells, bool cursor_visible, int cursor_row) {
    if (cursor_visible && cursor_row == picture_rows) return 2;
    if (cursor_visible && cursor_row == 1) return 1;
    const auto last = cells.end() - picture_columns;
    const bool repeats_row_above = std::equal(last, cells.end(), last - picture_columns,
                                              [](uint16_t a, uint16_t b) { return look_alike(a, b); });
    return repeats_row_above ? 1 : 2;
}

MouseReport PictureMouse::report(const MouseReport& window_report, const PictureView& view) {
    const int row = window_report.row - view.top + view.first_row - 1;
    const int col = window_report.col - view.left;
    const auto held = static_cast<int16_t>(window_report.buttons);
    ignored_ = static_cast<int16_t>(ignored_ & held);  // released: counts again
    // A press is new only against held_ from the previous report, so held_ is updated after this
    // line. A button pressed inside and dragged out stays reported, at the nearest cell.
    if (!view.shows(row, col)) ignored_ = static_cast<int16_t>(ignored_ | (held & ~held_));
    held_ = held;
    // The wheel turns what lies under the pointer: nothing outside the picture.
    const int16_t wheel = view.shows(row, col) ? window_report.wheel : int16_t{0};
    return {static_cast<int16_t>(held & ~ignored_), clamped(col, 1, picture_columns),
            clamped(row, view.first_row, view.last_row), wheel};
}

}  // namespace kombi
