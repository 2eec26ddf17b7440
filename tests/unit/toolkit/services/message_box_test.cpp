// The message box and the input box: their geometry cell by cell while they
// wait, the screen as before once they close, and the errors that stop them
// before anything is drawn.
#include "kombi/services/message_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kombi/startup/startup.h"
#include "kombi/testing/fixtures.h"
#include "kombi/testing/keys.h"
#include "kombi/window/window.h"
#include "tests/unit/toolkit/services/dialog_support.h"

namespace kombi {
namespace {

using namespace testing::keys;
using testing::picture_of;
using testing::runs_out_of_input;
using Lines = std::vector<std::string>;

// Drives both dialogs against a simulated machine whose screen, keys and console can be read back.
// Where a box must be examined while it is still open, the test gives it too few keys: the call
// ends when the input runs out and leaves the window on the screen. Where a box must finish,
// enough keys are queued first, and the screen, the window count and the leftover keys are
// compared afterwards. The last test switches the ready flags off or passes too few lines, and
// expects an exit status with nothing drawn.
constexpr int16_t box_attr = 0x4F;

class Dialog : public testing::StartedRun {
protected:
    // The pattern gives the page known contents under the boxes, so a cell that closing fails to
    // restore shows up in a picture comparison.
    Dialog() { machine.fill_page_with_pattern(); }

    std::string cells(int row, int first, int last) const { return row_text(machine, row, first, last); }
    // Both column bounds are inclusive. A mismatch does not end the loop, so a failing run names
    // every wrong cell by row and column.
    void expect_attr(int row, int first, int last, uint8_t attr) const {
        for (int col = first; col <= last; ++col)
            EXPECT_EQ(machine.attr_at(row, col), attr) << "row " << row << ", column " << col;
    }
};

// The longest line has 5 characters, so the window is 5 + 2 = 7 wide and covers columns 20 to 26.
// "abc" leaves two of the five inner cells free, one on either side. Two lines plus two frame rows
// give rows 10 to 13.
TEST_F(Dialog, MessageBoxLinesAreCentredInAWindowTwoWiderThanTheLongest) {
    const Lines lines = {"abc", "abcde"};
    EXPECT_TRUE(runs_out_of_input([&] { MESSAGEBOX(10, 20, "T", lines, 2, box_attr); }));
    EXPECT_EQ(cells(10, 20, 26), "┌──T──┐");
    EXPECT_EQ(cells(11, 20, 26), "│ abc │");
    EXPECT_EQ(cells(12, 20, 26), "│abcde│");
    EXPECT_EQ(cells(13, 20, 26), "└─────┘");
    for (int row = 10; row <= 13; ++row) expect_attr(row, 20, 26, box_attr);
    // The shadow band to the lower right.
    for (int row = 11; row <= 13; ++row) expect_attr(row, 27, 28, 0x00);
    // The shadow is shifted one row down and two columns right, so under the box it starts at
    // column 22. The cell at column 21 and the one beside the top frame row must keep a different
    // attribute.
    expect_attr(14, 22, 28, 0x00);
    EXPECT_NE(machine.attr_at(14, 21), 0x00);
    EXPECT_NE(machine.attr_at(10, 27), 0x00);
}

// Just the first count lines are measured: "ab" with count 1 gives 4, although the unshown
// "abcdefgh" is longer. The order of the lines does not matter, and two empty lines still give a
// window of width 2, the frame alone.
TEST_F(Dialog, MessageBoxWidthComesFromTheLinesItShows) {
    const struct {
        Lines lines;
        int16_t count;
        int16_t width;
    } cases[] = {
        {{"abc", "abcde"}, 2, 7},   {{"abcde", "abc"}, 2, 7},  {{"", ""}, 2, 2},
        {{"ab", "abcdefgh"}, 1, 4}, {{"x", "", "abcd"}, 3, 6},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(runs_out_of_input([&] { MESSAGEBOX(3, 5, "", c.lines, c.count, box_attr); }));
        EXPECT_EQ(WinWidth(1), c.width) << c.lines[0] << " / " << c.lines[1];
        EXPECT_EQ(WinHeight(1), c.count + 2);
        // The interrupted call left its window open. Unless it is closed here, the next box would
        // not be window 1, and WinWidth(1) would still describe this one.
        WCLOSE();
    }
}

// Two keys are waiting and the box may take just the first, so 'b' must still be in the buffer
// when it has closed.
TEST_F(Dialog, MessageBoxTakesOneKeyAndLeavesTheScreenAsItWas) {
    const auto before = picture_of(machine);
    machine.press(BiosKey::character('a'));
    machine.press(BiosKey::character('b'));
    MESSAGEBOX(10, 20, "Hinweis", Lines{"abc", "abcde"}, 2, box_attr);
    EXPECT_EQ(picture_of(machine), before);
    EXPECT_EQ(WinCount, 0);
    ASSERT_EQ(machine.keys_in_buffer(), 1u);
    EXPECT_EQ(machine.read_key(), BiosKey::character('b'));
}

// The longest line has 20 characters, so the box is 22 wide, columns 10 to 31. The third line is
// the label: it starts at column 11, is 6 long, and the field follows at 17 to 26. After "abc" the
// cursor stands at 17 + 3 = 20.
TEST_F(Dialog, InputBoxShowsItsLinesLabelAndField) {
    const Lines lines = {"Bitte den Namen ein:", "", "Name: "};
    std::string text;
    int16_t width = 10;
    script(machine, {"abc"});
    EXPECT_TRUE(runs_out_of_input([&] { INPUTBOX(5, 10, lines, "Frage", text, "", width); }));
    EXPECT_EQ(cells(5, 10, 31), "┌───────Frage────────┐");
    EXPECT_EQ(cells(6, 10, 31), "│Bitte den Namen ein:│");
    EXPECT_EQ(cells(7, 10, 31), "│                    │");
    EXPECT_EQ(cells(8, 10, 31), "│Name: abc           │");
    EXPECT_EQ(cells(9, 10, 31), "└────────────────────┘");
    for (int row = 5; row <= 9; ++row) {
        // Row 8 holds the field, which has an attribute of its own, so it is checked in three
        // pieces below.
        if (row == 8) continue;
        expect_attr(row, 10, 31, static_cast<uint8_t>(scheme_window));
    }
    expect_attr(8, 10, 16, static_cast<uint8_t>(scheme_window));
    expect_attr(8, 17, 26, static_cast<uint8_t>(scheme_text));
    expect_attr(8, 27, 31, static_cast<uint8_t>(scheme_window));
    EXPECT_EQ(machine.cursor_calls().back(),
              (memory::MemoryMachine::CursorCall{memory::MemoryMachine::CursorCall::Kind::place, 8, 20}));
}

// None of the keys before the letters may close the box, escape and ctrl-C included. The old text
// "Alt" does not survive in the result, and the width comes back as 10 because the field ends at
// column 26.
TEST_F(Dialog, InputBoxClosesOnlyOnEnterAndReturnsTheText) {
    const auto before = picture_of(machine);
    std::string text = "Alt";
    int16_t width = 10;
    script(machine, {ctrl_c, esc, up, down, pgdn, f1, f10, shift_f1, ctrl_end, tab, "abc", enter});
    INPUTBOX(5, 10, Lines{"Bitte den Namen ein:", "", "Name: "}, "Frage", text, "", width);
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(width, 10);
    EXPECT_EQ(WinCount, 0);
    EXPECT_EQ(picture_of(machine), before);
}

// With numeric_chars as the permitted set, the 'a' in "1a2" is refused with one beep and the
// digits on either side are kept.
TEST_F(Dialog, InputBoxPassesTheCharacterSetOn) {
    std::string text;
    int16_t width = 5;
    script(machine, {"1a2", enter});
    INPUTBOX(5, 10, Lines{"Menge?", "", ">"}, "", text, numeric_chars, width);
    EXPECT_EQ(text, "12");
    EXPECT_EQ(machine.beeps(), 1);
}

// The field starts at 60 + 1 + 6 = 67, so 20 cells would run past the limit. It is cut to 13,
// columns 67 to 79, and the caller sees this through width, which the call changes.
TEST_F(Dialog, InputBoxNarrowsAFieldThatPassesColumn80) {
    std::string text;
    int16_t width = 20;
    script(machine, {enter});
    INPUTBOX(5, 60, Lines{"Frage", "", "Name: "}, "", text, "", width);
    EXPECT_EQ(width, 80 - 67);
}

// The box is widened just enough for its field to stand inside the frame, a
// field narrowed at column 80 counted as narrowed; where the lines leave room
// the box keeps the width they give. Closing leaves no field cell behind.
TEST_F(Dialog, InputBoxWidensForItsFieldAndClosesWithoutALeftOver) {
    const struct {
        int16_t col;
        Lines lines;
        int16_t width;
        int16_t box_width;
    } cases[] = {
        {10, {"ab", "", "L:"}, 5, 9},                          // widened: 2 + 2 + 5
        {10, {"Bitte den Namen ein:", "", "Name: "}, 10, 22},  // the lines give more
        {10, {"abcdefgh", "", "L:"}, 6, 10},                   // exactly enough
        {60, {"Frage", "", "Name: "}, 20, 21},                 // the field narrowed to 13
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines[0]);
        const auto before = picture_of(machine);
        std::string text;
        int16_t width = c.width;
        // These 26 letters are more than any of the fields can hold, so text running over the
        // field's end would damage the right frame. No enter follows, which keeps the box open for
        // the checks.
        script(machine, {"abcdefghijklmnopqrstuvwxyz"});
        EXPECT_TRUE(runs_out_of_input([&] { INPUTBOX(5, c.col, c.lines, "", text, "", width); }));
        ASSERT_EQ(WinCount, 1);
        EXPECT_EQ(WinWidth(1), c.box_width);
        // For the first case the frame is at 10 + 9 - 1 = 18 and the field starts at 10 + 1 + 2 =
        // 13. Its five cells end at 17, just inside the frame.
        const int right_frame = c.col + c.box_width - 1;
        const int field_first = c.col + 1 + static_cast<int>(c.lines[2].size());
        EXPECT_EQ(cells(8, right_frame, right_frame), "│");
        // Here width is the value the call handed back, not c.width: in the last case 13 instead
        // of 20, so the field ends at 79 and the frame stands at 80.
        expect_attr(8, field_first, field_first + width - 1, static_cast<uint8_t>(scheme_text));
        EXPECT_LT(field_first + width - 1, right_frame);
        WCLOSE();
        EXPECT_EQ(picture_of(machine), before);
    }
}

// --- errors, before anything is drawn ------------------------------------------

enum class Which { message_box, input_box };

// The message box is always told to show 3 lines, so a shorter list makes it reach for a missing
// one. The input box needs its third line as the label.
void run_dialog(Which which, const Lines& lines) {
    if (which == Which::message_box) {
        MESSAGEBOX(10, 20, "T", lines, 3, box_attr);
    } else {
        std::string text;
        int16_t width = 10;
        INPUTBOX(5, 10, lines, "T", text, "", width);
    }
}

// A missing screen set-up gives 100 whatever the window flag says; 101 appears when the window
// set-up alone is missing. The missing-line cases have both flags set, so that error 9 is the one
// reached.
TEST_F(Dialog, ReadyFlagsAreTestedFirst) {
    const struct {
        Which which;
        bool screen_ready;
        bool windows_ready;
        Lines lines;
        int status;
    } cases[] = {
        {Which::message_box, false, false, {"a", "b", "c"}, 100},
        {Which::message_box, false, true, {"a", "b", "c"}, 100},
        {Which::message_box, true, false, {"a", "b", "c"}, 101},
        {Which::input_box, false, false, {"a", "b", "c"}, 100},
        {Which::input_box, false, true, {"a", "b", "c"}, 100},
        {Which::input_box, true, false, {"a", "b", "c"}, 101},
        // A line the caller did not give is an index out of range.
        {Which::message_box, true, true, {"a", "b"}, 9},
        {Which::input_box, true, true, {"a", "b"}, 9},
        {Which::input_box, true, true, {}, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.which == Which::message_box ? "MESSAGEBOX" : "INPUTBOX")
                                          << ", error " << c.status);
        screen_setup_done = c.screen_ready ? TRUE : FALSE;
        window_setup_done = c.windows_ready ? TRUE : FALSE;
        machine.clear_traffic();
        // Console lines are counted from here, so what earlier cases printed does not disturb the
        // check for exactly two new ones.
        const std::size_t console_before = machine.console_lines().size();
        machine.press(BiosKey::character('a'));  // a key the box must not take

        EXPECT_EQ(testing::exit_status_of([&] { run_dialog(c.which, c.lines); }), c.status);
        EXPECT_TRUE(machine.transfers().empty());
        EXPECT_EQ(machine.video_mode_calls(), 0);
        EXPECT_TRUE(machine.cursor_calls().empty());
        EXPECT_EQ(WinCount, 0);
        EXPECT_EQ(machine.keys_in_buffer(), 1u);
        ASSERT_EQ(machine.console_lines().size(), console_before + 2);
        EXPECT_EQ(machine.console_lines()[console_before], "");
        // Searching backwards from position 0 can match at the very start alone, so this tests
        // that the line begins with "Error" and the status.
        EXPECT_EQ(machine.console_lines()[console_before + 1].rfind("Error " + std::to_string(c.status), 0),
                  0u);
        // Takes out the key that the box left alone; otherwise the next case would find two in the
        // buffer.
        machine.read_key();
    }
}

}  // namespace
}  // namespace kombi
