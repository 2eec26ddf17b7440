// The window helpers on a window at row 5, column 10, height 6, width 20:
// inside rows 6 to 9, columns 11 to 28.
#include "kombi/services/window_helpers.h"

#include <gtest/gtest.h>

#include <string>

#include "kombi/testing/fixtures.h"
#include "kombi/testing/keys.h"
#include "kombi/window/window.h"
#include "kombi/window/wprint.h"
#include "tests/unit/toolkit/services/dialog_support.h"

namespace kombi {
namespace {

// Compares the screen before and after a helper runs, so that writes outside the expected cells
// are noticed as well as missing ones. Most tests open the same window, take a picture, call the
// helper and look at the list of changed cells. The closing tests also follow WinCount and the
// console, and the key tests look at the key buffer and the released time slices.
constexpr int16_t window_attr = 0x30;

class WindowHelpers : public testing::StartedRun {
protected:
    WindowHelpers() { machine.fill_page_with_pattern(); }

    void open_window() { WOPEN(5, 10, 6, 20, window_attr, frame_single, shadow_none, zoom_none); }

    std::vector<uint16_t> picture() const { return testing::cell_words(machine); }
    // The pairs are row and column, listed row by row from the left; the tests that compare a
    // whole list or take its first entry rely on that order.
    std::vector<std::pair<int, int>> changed_cells(const std::vector<uint16_t>& before) const {
        return testing::changed_cells(machine, before);
    }
};

// The title stands in the frame row and the text inside, at row 5 + 2 and column 10 + 3. Clearing
// must remove the second and keep the first.
TEST_F(WindowHelpers, ClearFillsTheInsideAndLeavesTheFrame) {
    open_window();
    WPRINT(place_top_left, "Titel");
    WPRINTAT(2, 3, "text");
    const std::vector<uint16_t> before = picture();
    WCLEAR();
    for (const auto& [row, col] : changed_cells(before)) {
        EXPECT_TRUE(row >= 6 && row <= 9 && col >= 11 && col <= 28) << row << "," << col;
    }
    for (int row = 6; row <= 9; ++row) {
        EXPECT_EQ(row_text(machine, row, 11, 28), std::string(18, ' ')) << row;
        for (int col = 11; col <= 28; ++col) EXPECT_EQ(machine.attr_at(row, col), window_attr);
    }
    EXPECT_EQ(row_text(machine, 5, 10, 29), "┌─Titel────────────┐");
}

// Position 1, 1 is the first inside cell, row 6 and column 11. Position 4, 18 is the last one, row
// 9 and column 28, so "yz" lands on the frame at 29 and beyond the window at 30, still in the
// window's attribute.
TEST_F(WindowHelpers, PrintAtCountsFromTheTopLeftFrameCell) {
    open_window();
    const std::vector<uint16_t> before = picture();
    WPRINTAT(1, 1, "abc");
    WPRINTAT(4, 18, "xyz");  // not cut at the frame
    const std::vector<std::pair<int, int>> expected = {{6, 11}, {6, 12}, {6, 13}, {9, 28}, {9, 29}, {9, 30}};
    EXPECT_EQ(changed_cells(before), expected);
    EXPECT_EQ(row_text(machine, 6, 11, 13), "abc");
    EXPECT_EQ(row_text(machine, 9, 28, 30), "xyz");
    EXPECT_EQ(machine.attr_at(9, 30), window_attr);
}

// The inside is 18 wide, and the free space is taken from 19 and halved, rounding down. "abcdef"
// gives (19 - 6) / 2 = 6, so column 11 + 6 = 17; a text of 18 gives 0 and starts at column 11.
TEST_F(WindowHelpers, CenterCentresOverTheWidthPlusOne) {
    const struct {
        std::string text;
        int first_col;
    } cases[] = {{"abcdef", 17}, {"abcde", 18}, {"a", 20}, {"abcdefghijklmnopqr", 11}};
    open_window();
    for (const auto& c : cases) {
        // Clearing before the picture is taken keeps the previous text out of the comparison, so
        // the changed cells are those of the new text alone.
        WCLEAR();
        const std::vector<uint16_t> before = picture();
        WCENTER(1, c.text);
        const auto changed = changed_cells(before);
        ASSERT_EQ(changed.size(), c.text.size()) << c.text;
        EXPECT_EQ(changed.front(), std::make_pair(6, c.first_col)) << c.text;
        EXPECT_EQ(row_text(machine, 6, c.first_col, c.first_col + static_cast<int>(c.text.size()) - 1),
                  c.text);
    }
}

TEST_F(WindowHelpers, WithNoWindowOpenNothingIsWritten) {
    const std::vector<uint16_t> before = picture();
    machine.clear_traffic();
    WCLEAR();
    WPRINTAT(1, 1, "abc");
    WCENTER(1, "abc");
    EXPECT_TRUE(changed_cells(before).empty());
    // A write that put back the same contents would leave the picture unchanged, so the transfers
    // are checked too.
    EXPECT_TRUE(machine.transfers().empty());
}

// Three overlapping windows with different frames and shadows must come off so that the page
// matches the picture taken before the first was opened.
TEST_F(WindowHelpers, CloseAllClosesEveryWindowAndBringsTheScreenBack) {
    const std::vector<uint16_t> before = picture();
    open_window();
    WOPEN(3, 5, 10, 30, 0x1F, frame_double, shadow_lower_left, zoom_none);
    WOPEN(8, 20, 5, 40, 0x4E, frame_double_sides, shadow_lower_right, zoom_from_center);
    WCLOSEALL();
    EXPECT_EQ(WinCount, 0);
    EXPECT_TRUE(changed_cells(before).empty());
    EXPECT_TRUE(machine.console_lines().empty());

    WCLOSEALL();  // none open: no message
    EXPECT_TRUE(machine.console_lines().empty());
}

// Counts of zero and below close nothing and print nothing. Asking for 2 with one window open
// closes that one and reports the other, which makes a single message.
TEST_F(WindowHelpers, CloseNClosesCountWindowsAndReportsEachSurplusOne) {
    open_window();
    open_window();
    WCLOSEN(0);
    WCLOSEN(-3);
    EXPECT_EQ(WinCount, 2);
    WCLOSEN(1);
    EXPECT_EQ(WinCount, 1);
    EXPECT_TRUE(machine.console_lines().empty());
    WCLOSEN(2);
    EXPECT_EQ(WinCount, 0);
    EXPECT_EQ(machine.console_lines(), std::vector<std::string>{"NO WINDOW TO REMOVE"});
}

// F1 is an extended key. If just part of it were taken, the rest would still be in the buffer
// ahead of 'a'.
TEST_F(WindowHelpers, WaitKeyTakesExactlyOneKeyAnExtendedOneWhole) {
    machine.press(testing::keys::f1);
    machine.press(BiosKey::character('a'));
    WAITKEY();
    EXPECT_EQ(machine.time_slices_released(), 0);  // a key was waiting already
    ASSERT_EQ(machine.keys_in_buffer(), 1u);
    EXPECT_EQ(machine.read_key(), BiosKey::character('a'));
}

// No key is in the buffer at the start: two mouse events come first and enter is third, which
// matches the three slices counted. The mouse button must not end the wait, and the driver must
// not even be asked, although it is installed.
TEST_F(WindowHelpers, WaitKeyReleasesTheTimeSliceWhileItWaitsAndIgnoresTheMouse) {
    machine.install_mouse_driver(true);
    machine.script_mouse(2, 1, 1);
    machine.script_mouse(0, 1, 1);
    machine.script_key(testing::keys::enter);
    WAITKEY();
    EXPECT_EQ(machine.time_slices_released(), 3);
    EXPECT_EQ(machine.keys_in_buffer(), 0u);
    EXPECT_TRUE(machine.mouse_requests().empty());
}

}  // namespace
}  // namespace kombi
