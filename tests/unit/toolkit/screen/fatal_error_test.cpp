/*
 * Checks how a fatal error leaves the program: what it puts on the console and the screen, and
 * that its number is the exit status. The last test reaches the same ending through a table index
 * out of range.
 */
#include "kombi/screen/fatal_error.h"

#include <gtest/gtest.h>

#include "kombi/screen/table.h"
#include "kombi/testing/fixtures.h"

namespace kombi {
namespace {

class FatalError : public testing::FreshRun {};

TEST_F(FatalError, ReportsOnANewLineAtTheCursorInLightGreyAndEndsWithTheNumber) {
    machine.fill_page(0x30B0);
    machine.cursor_place(10, 20);
    EXPECT_EQ(testing::exit_status_of([] { fatal_error(76, "LAUNCH"); }), 76);
    ASSERT_EQ(machine.console_lines().size(), 2u);
    EXPECT_EQ(machine.console_lines()[0], "");
    EXPECT_EQ(machine.console_lines()[1], "Error 76 at pgm-ctr: LAUNCH");
    // The text is 27 characters long, so the ░ in column 28 shows that the row is not cleared
    // behind it.
    EXPECT_EQ(row_text(machine, 11, 1, 28), "Error 76 at pgm-ctr: LAUNCH░");
    EXPECT_EQ(machine.attr_at(11, 1), 0x07);
    EXPECT_EQ(machine.attr_at(10, 19), 0x30);  // the new line starts below the cursor's row
}

TEST_F(FatalError, NumbersFrom256OnHaveNoLocation) {
    EXPECT_EQ(testing::exit_status_of([] { fatal_error(300, "X"); }), 300);
    EXPECT_EQ(machine.console_lines().back(), "Error 300");
}

TEST_F(FatalError, ATableIndexOutsideItsRangeIsError9) {
    Table<int16_t, 4> table;
    table(4) = 1;
    EXPECT_EQ(testing::exit_status_of([&] { table(5) = 2; }), 9);
    EXPECT_EQ(testing::exit_status_of([&] { table(-1) = 2; }), 9);
    EXPECT_EQ(machine.console_lines().back().substr(0, 8), "Error 9 ");
}

}  // namespace
}  // namespace kombi
