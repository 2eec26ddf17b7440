#include "kombi/window/box.h"

#include <string_view>

#include "kombi/base/cp437.h"
#include "kombi/screen/qfill.h"
#include "kombi/screen/qprint.h"

namespace kombi {
namespace {

// Style 1 single line, 2 double line, 3 double sides with single top and
// bottom, 4 single sides with double top and bottom, 5 the double line with
// the left-pointing arrow as its top-left corner.
constexpr std::array<FrameSet, 5> frame_sets{{
    {0xDA, 0xC4, 0xBF, 0xB3, 0xB3, 0xC0, 0xC4, 0xD9},
    {0xC9, 0xCD, 0xBB, 0xBA, 0xBA, 0xC8, 0xCD, 0xBC},
    {0xD6, 0xC4, 0xB7, 0xBA, 0xBA, 0xD3, 0xC4, 0xBD},
    {0xD5, 0xCD, 0xB8, 0xB3, 0xB3, 0xD4, 0xCD, 0xBE},
    {0x11, 0xCD, 0xBB, 0xBA, 0xBA, 0xC8, 0xCD, 0xBC},
}};

enum FramePart {
    top_left,
    top_edge,
    top_right,
    left_edge,
    right_edge,
    bottom_left,
    bottom_edge,
    bottom_right
};

// A corner is written as a text of one character.
void corner(int16_t row, int16_t col, uint8_t code, int16_t attr) {
    const char text[1] = {static_cast<char>(code)};
    QPRINT(row, col, std::string_view(text, 1), attr);
}

}  // namespace

void BOX(int16_t row, int16_t col, int16_t height, int16_t width, int16_t attr, int16_t style) {
    if (height <= 2 || width <= 2) return;
    if (style < frame_single || style > frame_double_arrow) {
        QFILL(row, col, height, width, cp437::blank, attr);
        return;
    }
    const FrameSet& set = frame_sets[static_cast<std::size_t>(style - frame_single)];
    const int16_t bottom = static_cast<int16_t>(row + height - 1);
    const int16_t right = static_cast<int16_t>(col + width - 1);
    const int16_t inner_row = static_cast<int16_t>(row + 1);
    const int16_t inner_col = static_cast<int16_t>(col + 1);
    const int16_t inner_height = static_cast<int16_t>(height - 2);
    const int16_t inner_width = static_cast<int16_t>(width - 2);

    corner(row, col, set[top_left], attr);
    QFILL(row, inner_col, 1, inner_width, set[top_edge], attr);
    corner(row, right, set[top_right], attr);
    QFILL(inner_row, col, inner_height, 1, set[left_edge], attr);
    QFILL(inner_row, right, inner_height, 1, set[right_edge], attr);
    corner(bottom, col, set[bottom_left], attr);
    QFILL(bottom, inner_col, 1, inner_width, set[bottom_edge], attr);
    corner(bottom, right, set[bottom_right], attr);
    QFILL(inner_row, inner_col, inner_height, inner_width, cp437::blank, attr);
}

}  // namespace kombi
