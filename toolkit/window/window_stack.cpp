#include "kombi/base/cp437.h"
#include "kombi/base/text.h"
#include "kombi/base/the_machine.h"
#include "kombi/screen/colorattr.h"
#include "kombi/screen/fatal_error.h"
#include "kombi/screen/qfill.h"
#include "kombi/screen/qsave.h"
#include "kombi/window/box.h"
#include "kombi/window/mouse.h"
#include "kombi/window/window.h"
#include "toolkit/window/window_growth.h"

namespace kombi {
namespace {

using namespace kombi::literals;

constexpr int16_t shadow_attr = color_attr(color::black, color::black);

// What a window saves: the window itself and the cells its shadow band can
// touch, one row below and two columns to the left or to the right.
struct SavedRectangle {
    int16_t row, col, height, width;
};

SavedRectangle saved_rectangle(int16_t row, int16_t col, int16_t height, int16_t width, int16_t shadow) {
    const auto taller = static_cast<int16_t>(height + 1);
    const auto wider = static_cast<int16_t>(width + 2);
    switch (shadow) {
        case shadow_lower_left: return {row, static_cast<int16_t>(col - 2), taller, wider};
        case shadow_lower_right: return {row, col, taller, wider};
        default: return {row, col, height, width};
    }
}

// A rectangle with a size below 1 is empty.
int cells_of(int16_t height, int16_t width) { return height < 1 || width < 1 ? 0 : height * width; }

// One part of the shadow band; a part with no rows or columns is left out.
void band(int row, int col, int height, int width) {
    if (height < 1 || width < 1) return;
    QFILL(static_cast<int16_t>(row), static_cast<int16_t>(col), static_cast<int16_t>(height),
          static_cast<int16_t>(width), cp437::blank, shadow_attr);
}

// The band is the window moved one row down and two columns aside, less what
// the window covers. A window without a single cell casts none.
void shadow_band(int16_t row, int16_t col, int16_t height, int16_t width, int16_t shadow) {
    if (height < 1 || width < 1) return;
    if (shadow == shadow_lower_left) {
        band(row + 1, col - 2, height - 1, 2);
        band(row + height, col - 2, 1, width);
    } else if (shadow == shadow_lower_right) {
        band(row + 1, col + width, height - 1, 2);
        band(row + height, col + 2, 1, width);
    }
}

void grow(int16_t row, int16_t col, int16_t height, int16_t width, int16_t attr, int16_t style) {
    GrowthSequence passes(row, col, height, width);
    GrowthBox box{};
    while (passes.next(box)) BOX(box.row, box.col, box.height, box.width, attr, style);
}

// A save block that would run past the end of its buffer ends the program
// before a single cell moves, like any other index beyond a table.
void check_fit(int16_t height, int16_t width, std::size_t buffer_words, std::string_view where) {
    if (static_cast<std::size_t>(cells_of(height, width)) > buffer_words) {
        fatal_error(error::index_out_of_range, where);
    }
}

// The cursor is hidden only while it is visible, and shown again afterwards;
// an invisible cursor costs no driver call.
template <typename Copy>
void with_mouse_cursor_hidden(Copy copy) {
    const bool hidden_here = MouseVisible != 0;
    if (hidden_here) MOUSECURSOR(0);
    copy();
    if (hidden_here) MOUSECURSOR(1);
}

}  // namespace

void SAVEAREA(int16_t row, int16_t col, int16_t height, int16_t width, std::span<uint16_t> buffer) {
    check_fit(height, width, buffer.size(), "SAVEAREA");
    with_mouse_cursor_hidden([&] {
        if (cells_of(height, width) > 0) QSAVE(row, col, height, width, buffer);
    });
}

void RESTAREA(int16_t row, int16_t col, int16_t height, int16_t width, std::span<const uint16_t> buffer) {
    check_fit(height, width, buffer.size(), "RESTAREA");
    with_mouse_cursor_hidden([&] {
        if (cells_of(height, width) > 0) QREST(row, col, height, width, buffer);
    });
}

void WOPEN(int16_t row, int16_t col, int16_t height, int16_t width, int16_t attr, int16_t style,
           int16_t shadow, int16_t zoom) {
    const SavedRectangle saved = saved_rectangle(row, col, height, width, shadow);

    ++WinCount;
    const int16_t n = WinCount;

    // Twice the save block plus one word; the table ends at slot 30, so the
    // 30th window stops here.
    WinSavePos(n + 1) = static_cast<int16_t>(WinSavePos(n) + 2 * cells_of(saved.height, saved.width) + 1);

    WinTop(n) = row;
    WinLeft(n) = col;
    WinHeight(n) = height;
    WinWidth(n) = width;
    WinAttr(n) = attr;
    WinStyle(n) = style;
    WinShadow(n) = shadow;

    SAVEAREA(saved.row, saved.col, saved.height, saved.width, SaveBuf.from(WinSavePos(n)));

    if (zoom == zoom_from_center) {
        grow(row, col, height, width, attr, style);
    } else {
        BOX(row, col, height, width, attr, style);
    }

    shadow_band(row, col, height, width, shadow);
}

void WCLOSE() {
    if (WinCount == 0) {
        machine().console_write_line("NO WINDOW TO REMOVE"_cp437);
        return;
    }
    const int16_t n = WinCount;
    const SavedRectangle saved =
        saved_rectangle(WinTop(n), WinLeft(n), WinHeight(n), WinWidth(n), WinShadow(n));
    RESTAREA(saved.row, saved.col, saved.height, saved.width, SaveBuf.from(WinSavePos(n)));
    --WinCount;
}

}  // namespace kombi
