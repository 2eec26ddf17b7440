/*
 * Tests captions written on a window's frame: WOPEN puts a window on top, WPRINT writes to the
 * topmost one, and WCLOSE uncovers the one below. The tests read the cells back from the memory
 * machine, glyphs with row_text and colours with attr_at. Where the amount written matters, the
 * recorded traffic is cleared after WOPEN, so that the rest belongs to WPRINT alone.
 */
#include "kombi/window/wprint.h"

#include <gtest/gtest.h>

#include "kombi/base/text.h"
#include "kombi/window/window.h"
#include "tests/unit/toolkit/window/screen_fixture.h"

namespace kombi::testing {
namespace {

using namespace kombi::literals;

class WprintTest : public FreshRun {
protected:
    WprintTest() { paint_pattern(machine); }
};

TEST_F(WprintTest, EachPlaceWritesOnItsFrameLineInTheWindowsAttribute) {
    // A window at column 10, 20 wide: frame columns 10 and 29, rows 5 and 10.
    const struct {
        int16_t place;
        // For three characters: left at 10 + 2 = 12, centred at 10 + (20 - 3) / 2 = 18, right at
        // 25 so that the last one falls on 27.
        int row, first_col;
    } cases[] = {{place_top_left, 5, 12},     {place_top_center, 5, 18},     {place_top_right, 5, 25},
                 {place_bottom_left, 10, 12}, {place_bottom_center, 10, 18}, {place_bottom_right, 10, 25}};
    for (const auto& c : cases) {
        SCOPED_TRACE("place " + std::to_string(c.place));
        WOPEN(5, 10, 6, 20, 0x4E, frame_single, shadow_none, zoom_none);
        machine.clear_traffic();

        WPRINT(c.place, "ABC");

        EXPECT_EQ(row_text(machine, c.row, c.first_col, c.first_col + 2), "ABC");
        for (int col = c.first_col; col < c.first_col + 3; ++col)
            EXPECT_EQ(machine.attr_at(c.row, col), 0x4E);
        // Three cells and nothing else.
        EXPECT_EQ(machine.transfers().size(), 6u);
        // Closed in each pass, or the next window would open on top of this one.
        WCLOSE();
    }
}

TEST_F(WprintTest, TheMenuTitleStandsCentredOverTheDoubleLine) {
    WOPEN(8, 10, 5, 65, 0x70, frame_double, shadow_lower_left, zoom_from_center);
    WPRINT(place_top_center, "[ Spiele ]"_cp437);
    // Ten characters in a width of 65 start at 10 + (65 - 10) / 2 = 37, which leaves 26 line cells
    // on the left and, the odd one included, 27 on the right.
    EXPECT_EQ(row_text(machine, 8, 10, 74), "╔" + repeat("═", 26) + "[ Spiele ]" + repeat("═", 27) + "╗");
    for (int col = 37; col <= 46; ++col) EXPECT_EQ(machine.attr_at(8, col), 0x70);
}

TEST_F(WprintTest, OtherPlacesAnEmptyTextOrNoWindowWriteNothing) {
    WPRINT(place_top_left, "ABC");  // no window open
    WOPEN(5, 10, 6, 20, 0x4E, frame_single, shadow_none, zoom_none);
    machine.clear_traffic();
    for (int16_t place : std::initializer_list<int16_t>{0, 7, -1}) WPRINT(place, "ABC");
    WPRINT(place_top_center, "");
    EXPECT_TRUE(machine.transfers().empty());
    EXPECT_EQ(machine.total_port_reads(), 0);
}

TEST_F(WprintTest, WritesOnTheUpperWindowAndAfterItClosesOnTheOneBelow) {
    WOPEN(3, 5, 10, 40, 0x1F, frame_double, shadow_none, zoom_none);
    WOPEN(6, 20, 5, 30, 0x70, frame_single, shadow_none, zoom_none);
    WPRINT(place_top_left, "UP");
    EXPECT_EQ(row_text(machine, 6, 22, 23), "UP");
    WCLOSE();
    WPRINT(place_bottom_right, "DOWN");
    // Flush right on the lower window: the last character at column 5 + 40 - 3.
    EXPECT_EQ(row_text(machine, 12, 39, 42), "DOWN");
    EXPECT_EQ(machine.attr_at(12, 39), 0x1F);
}

}  // namespace
}  // namespace kombi::testing
