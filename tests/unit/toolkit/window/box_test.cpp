#include "kombi/window/box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/toolkit/window/screen_fixture.h"

namespace kombi::testing {
namespace {

class BoxTest : public FreshRun {
protected:
    BoxTest() { paint_pattern(machine); }

    // Every cell outside the rectangle still shows the pattern.
    void expect_outside_untouched(int row, int col, int height, int width) {
        for (int r = 1; r <= 25; ++r) {
            for (int c = 1; c <= 80; ++c) {
                const bool inside = r >= row && r < row + height && c >= col && c < col + width;
                if (!inside) {
                    ASSERT_EQ(machine.cell(r, c), pattern_cell(r, c)) << "row " << r << ", col " << c;
                }
            }
        }
    }
    void expect_attribute(int row, int col, int height, int width, uint8_t attr) {
        for (int r = row; r < row + height; ++r) {
            for (int c = col; c < col + width; ++c) {
                ASSERT_EQ(machine.attr_at(r, c), attr) << "row " << r << ", col " << c;
            }
        }
    }
};

struct FrameCase {
    int16_t style;
    const char* rows[3];
};

// The smallest framed box of each style: corners, one cell of each edge and
// one blank cell inside.
// clang-format off
const FrameCase frame_cases[] = {
    {frame_single, {"┌─┐", "│ │", "└─┘"}},
    {frame_double, {"╔═╗", "║ ║", "╚═╝"}},
    {frame_double_sides, {"╓─╖", "║ ║", "╙─╜"}},
    {frame_double_top_bottom, {"╒═╕", "│ │", "╘═╛"}},
    {frame_double_arrow, {"◄═╗", "║ ║", "╚═╝"}},
};
// clang-format on

TEST_F(BoxTest, EachStyleDrawsItsFrameSetAroundABlankInside) {
    for (const FrameCase& frame : frame_cases) {
        SCOPED_TRACE("style " + std::to_string(frame.style));
        paint_pattern(machine);
        BOX(10, 20, 3, 3, 0x1F, frame.style);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(row_text(machine, 10 + i, 20, 22), frame.rows[i]);
        expect_attribute(10, 20, 3, 3, 0x1F);
        expect_outside_untouched(10, 20, 3, 3);
    }
}

TEST_F(BoxTest, AStyleOutsideOneToFiveBlanksTheWholeRectangle) {
    for (int16_t style : std::initializer_list<int16_t>{0, 6, -1}) {
        SCOPED_TRACE("style " + std::to_string(style));
        paint_pattern(machine);
        BOX(4, 7, 3, 5, 0x370, style);  // only the low byte of the attribute counts
        for (int r = 4; r <= 6; ++r) EXPECT_EQ(row_text(machine, r, 7, 11), "     ");
        expect_attribute(4, 7, 3, 5, 0x70);
        expect_outside_untouched(4, 7, 3, 5);
    }
}

TEST_F(BoxTest, TwoRowsOrColumnsOrFewerDrawNothing) {
    const struct {
        int16_t height, width;
    } sizes[] = {{2, 10}, {10, 2}, {0, 10}, {10, 0}, {-1, 10}, {10, -5}, {-3, -3}, {1, 1}};
    for (const auto& size : sizes) {
        for (int16_t style : std::initializer_list<int16_t>{1, 2, 5, 0, 9}) {
            BOX(5, 5, size.height, size.width, 0x1F, style);
            EXPECT_TRUE(machine.transfers().empty())
                << size.height << " x " << size.width << ", style " << style;
        }
    }
    EXPECT_EQ(machine.total_port_reads(), 0);
    expect_outside_untouched(0, 0, 0, 0);
}

TEST_F(BoxTest, TheTitleScreenBoxCoversRowsTwoToFiveAndColumnsThreeToSeventyNine) {
    BOX(2, 3, 4, 77, 0x0F, frame_double);
    const std::string inside = "║" + std::string(75, ' ') + "║";
    EXPECT_EQ(row_text(machine, 2, 3, 79), "╔" + repeat("═", 75) + "╗");
    EXPECT_EQ(row_text(machine, 3, 3, 79), inside);
    EXPECT_EQ(row_text(machine, 4, 3, 79), inside);
    EXPECT_EQ(row_text(machine, 5, 3, 79), "╚" + repeat("═", 75) + "╝");
    expect_attribute(2, 3, 4, 77, 0x0F);
    expect_outside_untouched(2, 3, 4, 77);
}

struct SpanStart {
    int row, col, cells;
    bool operator==(const SpanStart&) const = default;
};

void PrintTo(const SpanStart& s, std::ostream* out) {
    *out << "(" << s.row << ", " << s.col << ": " << s.cells << ")";
}

// The order is visible on a real display, where every cell waits for a
// retrace: corners as one-cell texts, edges and inside as rectangles, one
// transfer span per text and per rectangle row.
TEST_F(BoxTest, DrawsTheCornersEdgesAndInsideInTheirOrder) {
    BOX(3, 5, 4, 6, 0x07, frame_single);
    std::vector<SpanStart> spans;
    for (const auto& span : machine.spans()) {
        const int cell = span.transfers.front().offset / 2;
        // A text moves character and attribute in two byte transfers.
        const bool text = span.transfers.front().kind == memory::MemoryMachine::Transfer::Kind::write_byte;
        const int cells = static_cast<int>(span.transfers.size()) / (text ? 2 : 1);
        spans.push_back({cell / 80 + 1, cell % 80 + 1, cells});
    }
    // clang-format off
    const std::vector<SpanStart> expected = {
        {3, 5, 1},                          // top-left corner
        {3, 6, 4},                          // top edge
        {3, 10, 1},                         // top-right corner
        {4, 5, 1}, {5, 5, 1},               // left edge
        {4, 10, 1}, {5, 10, 1},             // right edge
        {6, 5, 1},                          // bottom-left corner
        {6, 6, 4},                          // bottom edge
        {6, 10, 1},                         // bottom-right corner
        {4, 6, 4}, {5, 6, 4},               // inside
    };
    // clang-format on
    EXPECT_EQ(spans, expected);
}

}  // namespace
}  // namespace kombi::testing
