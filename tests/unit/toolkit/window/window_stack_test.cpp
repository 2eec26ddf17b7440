/*
 * Checks opening and closing of stacked windows on a patterned screen. WOPEN counts the window,
 * copies the cells that it and its shadow can touch into SaveBuf, then draws; WCLOSE copies them
 * back and uncounts it. Window n saves from WinSavePos(n), and opening it also sets WinSavePos(n +
 * 1), so windows must close in reverse order. The tests compare whole screen pictures, the tables
 * and the recorded transfers, and expect exit status 9 when a table or the buffer is too small.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kombi/window/mouse.h"
#include "kombi/window/window.h"
#include "tests/unit/toolkit/window/screen_fixture.h"

namespace kombi::testing {
namespace {

class WindowStackTest : public FreshRun {
protected:
    // The pattern is poked straight into memory and leaves no transfers behind, so a test's
    // transfer log starts with its own first call.
    WindowStackTest() { paint_pattern(machine); }

    // The pattern cells of a rectangle, row after row, as a save block holds them.
    static std::vector<uint16_t> pattern_block(int row, int col, int height, int width) {
        std::vector<uint16_t> block;
        for (int r = row; r < row + height; ++r) {
            for (int c = col; c < col + width; ++c) block.push_back(pattern_cell(r, c));
        }
        return block;
    }
    static std::vector<uint16_t> save_buf(int first, int count) {
        std::vector<uint16_t> words;
        for (int i = first; i < first + count; ++i) words.push_back(SaveBuf(i));
        return words;
    }
    // Counts writes only. Saving a window reads the screen, so a window that is saved but not
    // drawn gives 0 here.
    int write_transfers() const {
        int writes = 0;
        for (const auto& t : machine.transfers()) {
            writes += t.kind == memory::MemoryMachine::Transfer::Kind::write_byte ||
                      t.kind == memory::MemoryMachine::Transfer::Kind::write_word;
        }
        return writes;
    }
};

TEST_F(WindowStackTest, TheMenuWindowSavesGrowsAndCastsItsShadow) {
    WOPEN(8, 10, 5, 65, 0x70, frame_double, shadow_lower_left, zoom_from_center);

    // Saved: row 8, column 8, 6 rows of 67 cells, into words 0 to 401.
    EXPECT_EQ(save_buf(0, 402), pattern_block(8, 8, 6, 67));
    // An area reserves twice its cells plus one word. Here 6 x 67 = 402 cells reserve 805 words,
    // of which 402 to 804 are never filled, and the next area begins at 805.
    EXPECT_EQ(save_buf(402, 403), std::vector<uint16_t>(403, 0))
        << "the rest of the reservation stays unwritten";
    EXPECT_EQ(WinSavePos(1), 0);
    EXPECT_EQ(WinSavePos(2), 805);
    EXPECT_EQ(WinCount, 1);
    EXPECT_EQ((std::vector<int16_t>{WinTop(1), WinLeft(1), WinHeight(1), WinWidth(1), WinAttr(1), WinStyle(1),
                                    WinShadow(1)}),
              (std::vector<int16_t>{8, 10, 5, 65, 0x70, 2, 1}));

    const std::vector<GrowthBox> passes = {{9, 38, 3, 9},  {8, 34, 5, 17}, {8, 30, 5, 25}, {8, 26, 5, 33},
                                           {8, 22, 5, 41}, {8, 18, 5, 49}, {8, 14, 5, 57}, {8, 10, 5, 65}};
    // 0xC9 and 0xBC are the top-left and bottom-right corners of the double frame, so every pass
    // of the growth shows up as one box.
    EXPECT_EQ(boxes_drawn(machine, 0xC9, 0xBC), passes);
    EXPECT_TRUE(machine.pauses().empty()) << "the growth has no pause of its own";

    const std::string inside = "║" + std::string(63, ' ') + "║";
    EXPECT_EQ(row_text(machine, 8, 10, 74), "╔" + repeat("═", 63) + "╗");
    for (int row = 9; row <= 11; ++row) EXPECT_EQ(row_text(machine, row, 10, 74), inside);
    EXPECT_EQ(row_text(machine, 12, 10, 74), "╚" + repeat("═", 63) + "╝");

    // The band: columns 8 and 9 of rows 9 to 12, columns 8 to 72 of row 13,
    // blanks in black on black.
    for (int row = 8; row <= 13; ++row) {
        for (int col = 8; col <= 74; ++col) {
            const bool window = row <= 12 && col >= 10;
            const bool band = (row >= 9 && col <= 9) || (row == 13 && col <= 72);
            if (window) {
                EXPECT_EQ(machine.attr_at(row, col), 0x70) << row << ", " << col;
            } else if (band) {
                // The low byte is the character and the high byte the attribute: 0x20 is a blank,
                // 0x00 is black on black.
                EXPECT_EQ(machine.cell(row, col), 0x0020) << row << ", " << col;
            } else {
                // Saved and restored, never drawn: beside the top corner and
                // at the far end of the bottom row.
                EXPECT_EQ(machine.cell(row, col), pattern_cell(row, col)) << row << ", " << col;
            }
        }
    }
}

// For the 7 x 30 window below, either shadow saves 8 x 32 = 256 cells. The lower-left one starts
// two columns further left, at 18, while the lower-right one starts at the window's own column.
struct ShadowCase {
    int16_t shadow;
    int col_shift, extra_rows, extra_cols;  // of the saved rectangle against the window
};

// Each shadow kind saves the window and what its band can touch, draws the
// band, and closing gives back every cell, blink bits included.
TEST_F(WindowStackTest, EachShadowKindSavesItsRectangleAndClosingRestoresIt) {
    // clang-format off
    const ShadowCase cases[] = {
        {shadow_lower_left, -2, 1, 2}, {shadow_lower_right, 0, 1, 2}, {shadow_none, 0, 0, 0}, {3, 0, 0, 0}, {-1, 0, 0, 0}};
    // clang-format on
    const int row = 6, col = 20, height = 7, width = 30;
    const ScreenPicture before = picture_of(machine);
    for (const ShadowCase& c : cases) {
        SCOPED_TRACE("shadow " + std::to_string(c.shadow));
        // A shadowless case saves 210 cells, fewer than the 256 of a shadowed one. Without
        // clearing, a word from the earlier case could stand at SaveBuf(210) and fail the check
        // that nothing is written past the area.
        SaveBuf.clear();
        const int saved_col = col + c.col_shift, saved_height = height + c.extra_rows,
                  saved_width = width + c.extra_cols, cells = saved_height * saved_width;

        WOPEN(row, col, height, width, 0x1E, frame_single, c.shadow, zoom_none);

        EXPECT_EQ(save_buf(0, cells), pattern_block(row, saved_col, saved_height, saved_width));
        EXPECT_EQ(SaveBuf(cells), 0);
        EXPECT_EQ(WinSavePos(2), 2 * cells + 1);
        // The shadow is recorded as given, although 3 and -1 save and draw just as shadow_none
        // does.
        EXPECT_EQ(WinShadow(1), c.shadow);

        // The band is the window moved one row down and two columns aside,
        // less what the window covers.
        const int aside = c.shadow == shadow_lower_left ? -2 : c.shadow == shadow_lower_right ? 2 : 0;
        for (int r = 1; r <= 25; ++r) {
            for (int k = 1; k <= 80; ++k) {
                const bool window = r >= row && r < row + height && k >= col && k < col + width;
                // With the lower-left shadow this leaves columns 18 and 19 of rows 7 to 12, and
                // columns 18 to 47 of row 13.
                const bool band = !window && aside != 0 && r > row && r <= row + height && k >= col + aside &&
                                  k < col + aside + width;
                if (window) {
                    ASSERT_EQ(machine.attr_at(r, k), 0x1E) << r << ", " << k;
                } else if (band) {
                    ASSERT_EQ(machine.cell(r, k), 0x0020) << r << ", " << k;
                } else {
                    ASSERT_EQ(machine.cell(r, k), pattern_cell(r, k)) << r << ", " << k;
                }
            }
        }

        WCLOSE();
        EXPECT_EQ(WinCount, 0);
        EXPECT_EQ(picture_of(machine), before);
    }
}

TEST_F(WindowStackTest, OnlyZoomOneGrowsAndBothWaysEndInTheSameWindow) {
    WOPEN(4, 6, 9, 40, 0x1F, frame_double, shadow_lower_right, zoom_from_center);
    EXPECT_EQ(boxes_drawn(machine, 0xC9, 0xBC).size(), 5u);
    const ScreenPicture grown = picture_of(machine);
    WCLOSE();
    for (int16_t zoom : {zoom_none, int16_t{2}, int16_t{-1}}) {
        // The log still holds the boxes of earlier openings. Cleared, it shows that this opening
        // draws one box and not a series.
        machine.clear_traffic();
        WOPEN(4, 6, 9, 40, 0x1F, frame_double, shadow_lower_right, zoom);
        EXPECT_EQ(boxes_drawn(machine, 0xC9, 0xBC), (std::vector<GrowthBox>{{4, 6, 9, 40}}))
            << "zoom " << zoom;
        EXPECT_EQ(picture_of(machine), grown) << "zoom " << zoom;
        WCLOSE();
    }
}

// A frame needs at least three rows and three columns, so nothing appears on the screen. The
// window still takes a slot and 2 x 1 + 1 = 3 words, and must be closed like any other.
TEST_F(WindowStackTest, AOneCellWindowIsOpenAndSavedButDrawsNothing) {
    WOPEN(10, 10, 1, 1, 0x70, frame_double, shadow_none, zoom_from_center);
    EXPECT_EQ(WinCount, 1);
    EXPECT_EQ(SaveBuf(0), pattern_cell(10, 10));
    EXPECT_EQ(WinSavePos(2), 3);
    EXPECT_EQ(write_transfers(), 0);
}

TEST_F(WindowStackTest, OverlappingWindowsClosedInReverseOrderGiveBackTheScreen) {
    const ScreenPicture before = picture_of(machine);
    WOPEN(3, 5, 12, 40, 0x1F, frame_double, shadow_lower_left, zoom_from_center);
    // The second window's save area includes cells of the first, so closing it has to bring back
    // exactly this picture, not the bare screen.
    const ScreenPicture first = picture_of(machine);
    WOPEN(9, 30, 10, 45, 0x4E, frame_single, shadow_lower_right, zoom_from_center);
    // The shadow widens 10 x 45 to 11 x 47, that is 517 cells and 1035 words.
    EXPECT_EQ(WinSavePos(3), WinSavePos(2) + 2 * 11 * 47 + 1);
    WCLOSE();
    EXPECT_EQ(picture_of(machine), first);
    WCLOSE();
    EXPECT_EQ(picture_of(machine), before);

    // The next window takes slot 1 again, over the closed one's record.
    WOPEN(2, 2, 3, 3, 0x07, frame_single, shadow_none, zoom_none);
    EXPECT_EQ((std::vector<int16_t>{WinTop(1), WinLeft(1), WinHeight(1), WinWidth(1), WinShadow(1)}),
              (std::vector<int16_t>{2, 2, 3, 3, 0}));
    EXPECT_EQ(WinSavePos(2), 19);
}

TEST_F(WindowStackTest, TwoFullScreenWindowsFitAndAThirdEndsWithError9) {
    const ScreenPicture before = picture_of(machine);
    WOPEN(1, 1, 25, 80, 0x07, frame_double, shadow_none, zoom_none);
    const ScreenPicture first = picture_of(machine);
    WOPEN(1, 1, 25, 80, 0x70, frame_single, shadow_none, zoom_none);
    // Each full screen has 2000 cells and reserves 4001 words. The second area fills words 4001 to
    // 6000 and fits; a third would begin at 8002, past the last word, 8000.
    EXPECT_EQ(WinSavePos(2), 4001);
    EXPECT_EQ(WinSavePos(3), 8002);
    EXPECT_EQ(SaveBuf(4001), 0x07C9) << "the second saved the first one's corner";
    WCLOSE();
    EXPECT_EQ(picture_of(machine), first);
    WCLOSE();
    EXPECT_EQ(picture_of(machine), before);

    WOPEN(1, 1, 25, 80, 0x07, frame_double, shadow_none, zoom_none);
    WOPEN(1, 1, 25, 80, 0x70, frame_single, shadow_none, zoom_none);
    // Clears the log of the two successful openings, so that the empty transfer list below speaks
    // for the third call alone.
    machine.clear_traffic();
    EXPECT_EQ(exit_status_of([] { WOPEN(1, 1, 25, 80, 0x1F, frame_double, shadow_none, zoom_none); }), 9);
    // The window is counted before its space is checked, so a failed opening leaves the count
    // raised.
    EXPECT_EQ(WinCount, 3) << "raised before the save buffer was indexed";
    EXPECT_EQ(machine.console_lines().back().substr(0, 7), "Error 9");
    EXPECT_TRUE(machine.transfers().empty()) << "no cell saved or drawn";
}

// The whole buffer holds 8001 words: a first window of as many cells fits, a
// larger one ends the program before a single cell is saved or drawn.
TEST_F(WindowStackTest, AFirstWindowLargerThanTheSaveBufferEndsWithError9) {
    const struct {
        int16_t height, width, shadow;
        // 3 x 2667 is exactly 8001 cells. 80 x 99 alone would fit with 7920, but its shadow makes
        // it 81 x 101 = 8181. The last case needs a product wider than 16 bits: cut to 16 bits,
        // 32767 x 32767 would be 1 and seem to fit.
        bool fits;
    } cases[] = {{1, 8001, shadow_none, true},       {3, 2667, shadow_none, true},
                 {1, 8002, shadow_none, false},      {101, 80, shadow_none, false},
                 {80, 99, shadow_lower_left, false}, {32767, 32767, shadow_none, false}};
    const ScreenPicture before = picture_of(machine);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) + " x " + std::to_string(c.width));
        // A failed opening leaves WinCount at 1, so the window state is reset to let every case
        // open window 1.
        window_state = {};
        machine.clear_traffic();
        const auto status =
            exit_status_of([&] { WOPEN(1, 1, c.height, c.width, 0x1F, frame_double, c.shadow, zoom_none); });
        EXPECT_EQ(WinCount, 1);
        if (c.fits) {
            // No value means that the call returned normally; otherwise the value is the status
            // the program would have ended with.
            EXPECT_EQ(status, std::nullopt);
            WCLOSE();
            EXPECT_EQ(picture_of(machine), before);
        } else {
            EXPECT_EQ(status, 9);
            EXPECT_TRUE(machine.transfers().empty());
        }
    }
}

TEST_F(WindowStackTest, TheThirtiethWindowEndsWithError9) {
    for (int n = 1; n <= 29; ++n)
        WOPEN(static_cast<int16_t>(n % 20 + 1), 5, 3, 3, 0x07, frame_single, shadow_none, zoom_none);
    EXPECT_EQ(WinCount, 29);
    // Each 3 x 3 window reserves 19 words, so only 551 of the 8001 are taken and space is not what
    // stops the next one. The thirtieth window would have to set WinSavePos(31), and that table
    // ends at 30.
    EXPECT_EQ(WinSavePos(30), 29 * 19);
    EXPECT_EQ(exit_status_of([] { WOPEN(1, 1, 3, 3, 0x07, frame_single, shadow_none, zoom_none); }), 9);
    EXPECT_EQ(WinCount, 30);
}

// Four windows reserve 2 x 3998 + 4 words, so the fifth area begins at the
// buffer's last word, 8000.
class FullSaveBufferTest : public WindowStackTest {
protected:
    // The save positions run 0, 4001, 6002, 7803 and 8000, from areas of 2000, 1000, 900 and 98
    // cells.
    FullSaveBufferTest() {
        WOPEN(1, 1, 25, 80, 0x07, frame_none, shadow_none, zoom_none);
        WOPEN(2, 2, 20, 50, 0x07, frame_none, shadow_none, zoom_none);
        WOPEN(3, 3, 15, 60, 0x07, frame_none, shadow_none, zoom_none);
        WOPEN(4, 4, 2, 49, 0x07, frame_none, shadow_none, zoom_none);
        machine.clear_traffic();
    }
};

TEST_F(FullSaveBufferTest, AOneCellAreaFitsIntoTheLastWord) {
    ASSERT_EQ(WinSavePos(5), 8000);
    WOPEN(20, 70, 1, 1, 0x07, frame_single, shadow_none, zoom_none);
    EXPECT_EQ(WinCount, 5);
    EXPECT_EQ(SaveBuf(8000), machine.cell(20, 70));
    // Only the cells themselves have to fit, not the whole reservation: the next position, 8000 +
    // 3 = 8003, may lie outside the buffer as long as no window is opened there.
    EXPECT_EQ(WinSavePos(6), 8003);

    // The next area would begin past the end.
    EXPECT_EQ(exit_status_of([] { WOPEN(20, 70, 1, 1, 0x07, frame_single, shadow_none, zoom_none); }), 9);
    EXPECT_EQ(WinCount, 6);
}

// Two cells need words 8000 and 8001. The area's end is checked ahead of the copying, so even the
// first cell, which would have fitted, is not saved.
TEST_F(FullSaveBufferTest, AnAreaRunningPastTheEndEndsWithError9BeforeACellMoves) {
    EXPECT_EQ(exit_status_of([] { WOPEN(20, 70, 1, 2, 0x07, frame_single, shadow_none, zoom_none); }), 9);
    EXPECT_EQ(WinCount, 5);
    EXPECT_TRUE(machine.transfers().empty()) << "not one cell saved or drawn";
    EXPECT_EQ(SaveBuf(8000), 0);
}

TEST_F(WindowStackTest, ClosingWithNoWindowOnlyWritesItsMessage) {
    // Repeated calls show that the count stays at 0 and does not fall below it, which would upset
    // the slot of the next opening.
    for (int i = 0; i < 3; ++i) WCLOSE();
    EXPECT_EQ(machine.console_lines(), std::vector<std::string>(3, "NO WINDOW TO REMOVE"));
    EXPECT_EQ(WinCount, 0);
    EXPECT_TRUE(machine.transfers().empty());
}

TEST_F(WindowStackTest, AVisibleMouseCursorIsHiddenWhileCellsAreCopied) {
    machine.install_mouse_driver(true);
    MOUSECURSOR(1);
    // The request log keeps growing, so each check looks only at the entries added since the
    // remembered position.
    const auto requests_after = [&](std::size_t from) {
        std::vector<int16_t> functions;
        for (std::size_t i = from; i < machine.mouse_requests().size(); ++i) {
            functions.push_back(machine.mouse_requests()[i].ax);
        }
        return functions;
    };
    std::size_t from = machine.mouse_requests().size();
    WOPEN(5, 5, 5, 20, 0x70, frame_double, shadow_lower_left, zoom_from_center);
    // One hide and one show enclose the whole opening, save, growth and shadow together, with no
    // pair per pass. The mouse is already known, so no reset comes between.
    EXPECT_EQ(requests_after(from), (std::vector<int16_t>{2, 1}));
    from = machine.mouse_requests().size();
    WCLOSE();
    EXPECT_EQ(requests_after(from), (std::vector<int16_t>{2, 1}));
    // The flag still says visible after the temporary hiding; otherwise the next opening would
    // leave the cursor on while it copies.
    EXPECT_EQ(MouseVisible, -1);
    EXPECT_TRUE(machine.mouse_cursor_shown());

    // A hidden cursor costs no driver call.
    MOUSECURSOR(0);
    from = machine.mouse_requests().size();
    WOPEN(5, 5, 5, 20, 0x70, frame_double, shadow_lower_left, zoom_from_center);
    WCLOSE();
    EXPECT_TRUE(requests_after(from).empty());
}

// Windows off the screen, of a size below 1, or of height 0 with zoom: they
// open, and closing gives the screen back. A window without a cell draws
// nothing, not even a shadow.
TEST_F(WindowStackTest, OddWindowsOpenAndCloseWithoutHarm) {
    const struct {
        int16_t row, col, height, width, shadow, zoom;
        // Whether the opening writes to the screen at all. The 1 x 1 and 2 x 79 windows are too
        // small for a frame, so what they write is their shadow.
        bool draws;
    } cases[] = {
        {5, 5, 0, 10, shadow_lower_left, zoom_from_center, false},
        {5, 5, -3, -4, shadow_lower_right, zoom_from_center, false},
        {5, 5, 4, 0, shadow_none, zoom_from_center, false},
        {5, 5, 0, 0, shadow_lower_right, zoom_none, false},
        {20, 70, 10, 30, shadow_lower_right, zoom_from_center, true},
        {-3, -5, 6, 12, shadow_lower_left, zoom_from_center, true},
        {24, 1, 25, 80, shadow_none, zoom_from_center, true},
        {1, 1, 1, 1, shadow_lower_left, zoom_from_center, true},
        {1, 1, 2, 79, shadow_lower_right, zoom_from_center, true},
    };
    const ScreenPicture before = picture_of(machine);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + ", " + std::to_string(c.col) + ", " + std::to_string(c.height) +
                     " x " + std::to_string(c.width) + ", shadow " + std::to_string(c.shadow));
        // Closing the previous case wrote its cells back, and those writes would otherwise count
        // as drawing by this one.
        machine.clear_traffic();
        WOPEN(c.row, c.col, c.height, c.width, 0x1F, frame_double, c.shadow, c.zoom);
        // A count of 1 in every case also shows that the case before it was properly closed, even
        // one without cells.
        EXPECT_EQ(WinCount, 1);
        EXPECT_EQ(write_transfers() > 0, c.draws);
        WCLOSE();
        EXPECT_EQ(picture_of(machine), before);
    }
}

}  // namespace
}  // namespace kombi::testing
