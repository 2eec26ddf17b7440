// The choice box: its geometry and button columns while it waits, the keys and
// mouse actions that move the highlight or choose, and the screen as before
// once it has closed.
#include "kombi/services/choice_box.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "kombi/startup/startup.h"
#include "kombi/testing/fixtures.h"
#include "kombi/testing/keys.h"
#include "kombi/window/mouse.h"
#include "kombi/window/window.h"
#include "tests/unit/toolkit/services/dialog_support.h"

namespace kombi {
namespace {

using namespace testing::keys;
using testing::picture_of;
using Step = memory::MemoryMachine::Step;

// Drives CHOICEBOX on a simulated machine and judges it by the cells in video memory and the
// number it returns. The choose helper queues key and mouse steps, runs the box, and reports
// either the chosen button or that the input ran out first. Running out is used on purpose: the
// box stays on the screen, so its geometry, attributes and highlight can be read, and WCLOSE then
// takes it away before another one opens. Runs that do choose are compared with a picture of the
// screen taken beforehand. Tests that use the mouse call find_mouse before their first box.
constexpr int16_t box_row = 5;
constexpr int16_t button_row = box_row + 4;
constexpr uint8_t box_attr = 0x70;
constexpr uint8_t hi_attr = 0x1F;

// A text line of n characters.
std::string line_of(int n) { return std::string(static_cast<std::size_t>(n), 'x'); }

// The arguments a test may vary, with defaults that give easy numbers: 26 characters of text and 4
// columns for frame and margins make a box 30 wide, so from column 10 it ends at column 39.
// Designated initialisers replace single fields and leave the rest as they are. An empty caption3
// asks for a box with two buttons.
struct Choice {
    int16_t col = 10;
    std::string line1 = line_of(26);
    std::string line2 = "kurz";
    std::string caption1 = "Ja";
    std::string caption2 = "Nein";
    std::string caption3{};
};

Step key_step(BiosKey key) { return {Step::Kind::key, key}; }
// Takes a cell counted from 1 and scripts it at eight units to the cell, counted from 0: column 13
// becomes (13 - 1) * 8 = 96 and row 20 becomes 152. The empty braces leave the key at its default,
// as a mouse step carries none.
Step mouse_step(int16_t buttons, int16_t row, int16_t col) {
    return {Step::Kind::mouse,
            {},
            buttons,
            static_cast<int16_t>((col - 1) * 8),
            static_cast<int16_t>((row - 1) * 8)};
}

class ChoiceBox : public testing::StartedRun {
protected:
    // The pattern gives the page contents of its own, so a cell that a closed box failed to put
    // back shows up against the earlier picture. On a blank page such damage could pass unnoticed.
    ChoiceBox() { machine.fill_page_with_pattern(); }

    // The chosen button, or nothing when the box was still open as the
    // input ran out.
    std::optional<int16_t> choose(const Choice& c, const std::vector<Step>& steps = {}) {
        // The whole input has to be queued before the call, because CHOICEBOX does not come back
        // to the test between two steps.
        for (const Step& step : steps) machine.script(step);
        int16_t result = 0;
        const bool open = testing::runs_out_of_input([&] {
            result = CHOICEBOX(box_row, c.col, "Titel", c.line1, c.line2, c.caption1, c.caption2, c.caption3,
                               box_attr, hi_attr);
        });
        // The window is still open at this point, and the 0 in result is no choice. A caller that
        // goes on to another box must call WCLOSE first, or WinWidth(1) would still describe the
        // old one.
        if (open) return std::nullopt;
        return result;
    }

    void find_mouse() {
        machine.install_mouse_driver(true);
        int16_t col = 0, row = 0, buttons = 0;
        // MousePresent is checked after a MOUSEPOS call, so that the toolkit has met the newly
        // installed driver before a box opens. The position and buttons it delivers are not used.
        MOUSEPOS(col, row, buttons, 1);
        // A failed ASSERT returns from this helper but not from the test that called it.
        ASSERT_EQ(MousePresent, TRUE);
    }

    // The buttons drawn in the highlight attribute, by their first columns.
    std::vector<int> highlighted(const std::vector<int>& first_cols) const {
        // Holds button numbers counted from 1. Collecting all lit buttons, not just the first,
        // lets a comparison with {1} also catch a second button left in the highlight. One cell
        // per caption is sampled, its first.
        std::vector<int> lit;
        for (std::size_t k = 0; k < first_cols.size(); ++k)
            if (machine.attr_at(button_row, first_cols[k]) == hi_attr) lit.push_back(static_cast<int>(k + 1));
        return lit;
    }
};

TEST_F(ChoiceBox, OpensADoubleFramedBoxWithTitleLinesAndButtons) {
    EXPECT_FALSE(choose({.line1 = line_of(26), .line2 = "kurz"}).has_value());
    EXPECT_EQ(row_text(machine, 5, 10, 39), "╔═Titel══════════════════════╗");
    EXPECT_EQ(row_text(machine, 6, 10, 39), "║ " + line_of(26) + " ║");
    EXPECT_EQ(row_text(machine, 7, 10, 39), "║            kurz            ║");
    EXPECT_EQ(row_text(machine, 8, 10, 39), "║                            ║");
    EXPECT_EQ(row_text(machine, 9, 10, 39), "║   Ja           Nein        ║");
    EXPECT_EQ(row_text(machine, 10, 10, 39), "╚════════════════════════════╝");
    for (int row = 5; row <= 10; ++row)
        for (int col = 10; col <= 39; ++col) {
            // "Ja" fills two cells from column 10 + 4 = 14. The highlight ends with the caption:
            // the blanks beside it, the frame and "Nein" at column 27 keep box_attr.
            const bool button1 = row == button_row && (col == 14 || col == 15);
            EXPECT_EQ(machine.attr_at(row, col), button1 ? hi_attr : box_attr) << row << "," << col;
        }
    // The shadow band to the lower left.
    for (int row = 6; row <= 11; ++row) {
        EXPECT_EQ(machine.attr_at(row, 8), 0) << row;
        EXPECT_EQ(machine.attr_at(row, 9), 0) << row;
    }
    // The shadow is the box moved two columns left and one row down, so its bottom row is 11 and
    // its 30 columns run from 8 to 37.
    EXPECT_EQ(row_text(machine, 11, 8, 37), std::string(30, ' '));
}

// The second of two buttons stands at 10 + 2 + width / 2; of three, the later ones stand at 12 +
// width / 3 and 12 + 2 * width / 3. Width 30 gives 27, or 22 and 32. The halves 19.5 and 20.5 both
// land on 20, where rounding each half up would give 20 and 21.
TEST_F(ChoiceBox, ButtonColumnsRoundHalfToEven) {
    const struct {
        int line_length;
        std::vector<std::string> captions;
        int16_t width;
        std::vector<int> first_cols;
    } cases[] = {
        {26, {"Ja", "Nein"}, 30, {14, 27}},      {26, {"Ja", "Nein", "Egal"}, 30, {14, 22, 32}},
        {11, {"A", "B"}, 15, {14, 20}},           // 19.5 to 20
        {13, {"A", "B"}, 17, {14, 20}},           // 20.5 to 20
        {27, {"A", "B", "C"}, 31, {14, 22, 33}},  // 22.33 and 32.67
        {12, {"A", "B"}, 16, {14, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "width " << c.width << ", " << c.captions.size() << " buttons");
        // The second line is empty so that the first alone sets the width, its length plus 4: 11
        // characters make 15 columns and 27 make 31.
        const Choice choice{.line1 = line_of(c.line_length),
                            .line2 = "",
                            .caption1 = c.captions[0],
                            .caption2 = c.captions[1],
                            .caption3 = c.captions.size() == 3 ? c.captions[2] : ""};
        ASSERT_FALSE(choose(choice).has_value());
        EXPECT_EQ(WinWidth(1), c.width);
        for (std::size_t k = 0; k < c.first_cols.size(); ++k) {
            const int last = c.first_cols[k] + static_cast<int>(c.captions[k].size()) - 1;
            EXPECT_EQ(row_text(machine, button_row, c.first_cols[k], last), c.captions[k]);
            EXPECT_EQ(row_text(machine, button_row, c.first_cols[k] - 1, c.first_cols[k] - 1), " ");
        }
        EXPECT_EQ(highlighted(c.first_cols), std::vector<int>{1});
        WCLOSE();
    }
}

// Each rule rounds the whole column, col + 2 + w / 2 or col + 2 + k * w / 3,
// an exact half to the even neighbour, not the fraction of the width alone:
// with an odd column and an odd width the two differ. The mouse range, one
// column left of a caption to two right of it, moves with the caption.
TEST_F(ChoiceBox, ButtonColumnsAndMouseRangesRoundTheWholePosition) {
    // At column 11 with width 15 the sum is 11 + 2 + 7.5 = 20.5, which goes to 20; rounding 7.5 by
    // itself would give 8 and column 21. With width 17 the sum 21.5 goes to 22, while 8.5 by
    // itself would give 8 and column 21.
    const struct {
        int16_t col;
        int line_length;
        std::vector<std::string> captions;
        std::vector<int> first_cols;
    } cases[] = {
        {11, 11, {"A", "B"}, {15, 20}},           // w 15: 20.5 to 20
        {11, 13, {"A", "B"}, {15, 22}},           // w 17: 21.5 to 22
        {11, 12, {"A", "B"}, {15, 21}},           // w 16: 21 exactly
        {10, 13, {"A", "B"}, {14, 20}},           // w 17: 20.5 to 20
        {11, 27, {"A", "B", "C"}, {15, 23, 34}},  // w 31: 23.33 and 33.67
        {12, 27, {"A", "B", "C"}, {16, 24, 35}},  // w 31: 24.33 and 34.67
    };
    find_mouse();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "col " << c.col << ", line " << c.line_length);
        const Choice choice{.col = c.col,
                            .line1 = line_of(c.line_length),
                            .line2 = "",
                            .caption1 = c.captions[0],
                            .caption2 = c.captions[1],
                            .caption3 = c.captions.size() == 3 ? c.captions[2] : ""};
        const auto right_click_at = [&](int col) {
            // Each run starts with the buttons up, so the one scripted right click decides it and
            // not a button still down from the run before.
            machine.set_mouse(button_none, 0, 0);
            return choose(choice, {mouse_step(button_right, button_row, static_cast<int16_t>(col))});
        };
        machine.set_mouse(button_none, 0, 0);
        ASSERT_FALSE(choose(choice).has_value());
        for (std::size_t k = 0; k < c.first_cols.size(); ++k) {
            EXPECT_EQ(machine.char_at(button_row, c.first_cols[k]), static_cast<uint8_t>(c.captions[k][0]));
            EXPECT_EQ(machine.char_at(button_row, c.first_cols[k] - 1), ' ');
        }
        WCLOSE();
        for (std::size_t k = 0; k < c.first_cols.size(); ++k) {
            const int first = c.first_cols[k];
            const int len = static_cast<int>(c.captions[k].size());
            const auto button = static_cast<int16_t>(k + 1);
            // These two clicks hit the outermost columns of the range: for "B" at column 20, one
            // letter long, they are 19 and 22.
            EXPECT_EQ(right_click_at(first - 1), button);
            EXPECT_EQ(right_click_at(first + len + 1), button);
            // Button 1 is left out because a click beyond its range would return 1 as well, the
            // highlight starting there, and so would prove nothing.
            if (k > 0) {  // beyond the range: the highlight stays on button 1
                EXPECT_EQ(right_click_at(first - 2), 1);
                EXPECT_EQ(right_click_at(first + len + 2), 1);
            }
        }
    }
}

// Short text lines would leave the buttons over the frame or over each
// other: the box grows to the smallest width that holds them, up to column 80.
TEST_F(ChoiceBox, GrowsToHoldItsButtons) {
    // "Quit?" alone would give 5 + 4 = 9 columns. At width 12 "No" starts at 10 + 2 + 6 = 18,
    // clear of "Yes" on 14 to 16, and ends at 19, before the frame on 21. From column 70 there is
    // room for 80 - 70 + 1 = 11 columns, so the last case names just the first button's column.
    const struct {
        int16_t col;
        std::string line;
        std::vector<std::string> captions;
        int16_t width;
        std::vector<int> first_cols;
    } cases[] = {
        {10, "Quit?", {"Yes", "No"}, 12, {14, 18}},
        {10, "?", {"Ja", "Nein", "Egal"}, 23, {14, 20, 27}},
        // Held at column 80, where the captions still overlap.
        {70, "x", {"Abbrechen", "Weiter"}, 11, {74}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const Choice choice{.col = c.col,
                            .line1 = c.line,
                            .line2 = "",
                            .caption1 = c.captions[0],
                            .caption2 = c.captions[1],
                            .caption3 = c.captions.size() == 3 ? c.captions[2] : ""};
        ASSERT_FALSE(choose(choice).has_value());
        EXPECT_EQ(WinWidth(1), c.width);
        for (std::size_t k = 0; k < c.first_cols.size(); ++k)
            EXPECT_EQ(machine.char_at(button_row, c.first_cols[k]), static_cast<uint8_t>(c.captions[k][0]));
        WCLOSE();
    }
}

// Enter returns the highlighted button; Esc returns the last one even while button 1 is lit, so 2
// with two buttons and 3 with three. With three, left from 1 wraps to 3, and three times right
// comes back to 1. The last case shows keys that leave the highlight alone: the Enter behind them
// still returns 1.
TEST_F(ChoiceBox, KeysMoveTheHighlightWithWrapAroundAndChoose) {
    const struct {
        KeyList keys;
        bool three;
        int16_t result;
    } cases[] = {
        {{enter}, false, 1},
        {{right, enter}, false, 2},
        {{right, right, enter}, false, 1},
        {{left, enter}, false, 2},
        {{left, enter}, true, 3},
        {{right, right, right, enter}, true, 1},
        {{esc}, false, 2},
        {{esc}, true, 3},
        {{right, right, esc}, true, 3},
        {{BiosKey::extended(27)}, true, 3},  // the code decides: Esc
        {{"a5 ", up, down, home, f1, tab, enter}, true, 1},
    };
    const auto before = picture_of(machine);
    for (const auto& c : cases) {
        Choice choice;
        if (c.three) choice.caption3 = "Egal";
        std::vector<Step> steps;
        for (const BiosKey key : c.keys.list) steps.push_back(key_step(key));
        EXPECT_EQ(choose(choice, steps), c.result);
        EXPECT_EQ(picture_of(machine), before);
        EXPECT_EQ(WinCount, 0);
    }
    // A choice by key makes no pause, unlike the right click in the mouse cases further down.
    EXPECT_TRUE(machine.pauses().empty());
    EXPECT_TRUE(machine.mouse_requests().empty());  // no mouse was asked for
}

TEST_F(ChoiceBox, TheHighlightFollowsTheKeys) {
    ASSERT_FALSE(choose({.caption3 = "Egal"}, {key_step(right)}).has_value());
    EXPECT_EQ(highlighted({14, 22, 32}), std::vector<int>{2});
    WCLOSE();
    // From button 1 the first left wraps to 3 and the second goes on to 2.
    ASSERT_FALSE(choose({.caption3 = "Egal"}, {key_step(left), key_step(left)}).has_value());
    EXPECT_EQ(highlighted({14, 22, 32}), std::vector<int>{2});
}

// One scripted run with the mouse present. When a result is expected the box has closed and
// highlighted is not looked at, so those entries hold 0. The entries without a result end on a
// step with the button released.
struct MouseCase {
    const char* what;
    Choice choice;
    std::vector<Step> steps;
    std::optional<int16_t> result;  // nothing: still open
    int highlighted;                // while still open
    // True where the right button or both buttons make the choice: the machine must then have
    // recorded exactly one pause, of 10. Choices by key and runs that stay open expect none.
    bool paused;
    // GoogleTest finds this function by argument-dependent lookup and shows the case by its
    // description instead of dumping the struct.
    friend void PrintTo(const MouseCase& c, std::ostream* os) { *os << c.what; }
};

// Button 1 "Okay" at column 14 reacts to columns 13 to 19, button 2 "Nein"
// at column 27 to columns 26 to 32. The row never matters.
const Choice okay_nein{.caption1 = "Okay", .caption2 = "Nein"};
// With three captions the buttons start at 14, 22 and 32, so the ranges become 13 to 19, 21 to 27
// and 31 to 37. These objects must stay above mouse_cases, which copies them: objects in one
// source file are initialised in the order of their definitions.
const Choice okay_nein_egal{.caption1 = "Okay", .caption2 = "Nein", .caption3 = "Egal"};
// With width 15, "Okay" at 14 and "B" at 20: column 19 is in both ranges.
const Choice overlapping{.line1 = line_of(11), .line2 = "", .caption1 = "Okay", .caption2 = "B"};

// clang-format off
const MouseCase mouse_cases[] = {
    {"right on the left edge of button 1", okay_nein, {mouse_step(button_right, 20, 13)}, 1, 0, true},
    {"right on the right edge of button 1", okay_nein, {key_step(right), mouse_step(button_right, 1, 19)}, 1, 0, true},
    {"right left of every range keeps the highlight",
     okay_nein,
     {key_step(right), mouse_step(button_right, 9, 12)},
     2,
     0,
     true},
    {"right between the ranges keeps the highlight",
     okay_nein,
     {key_step(right), mouse_step(button_right, 9, 20)},
     2,
     0,
     true},
    {"right on button 2", okay_nein, {mouse_step(button_right, 3, 26)}, 2, 0, true},
    {"right just beyond button 2", okay_nein, {mouse_step(button_right, 9, 33)}, 1, 0, true},
    {"a later range overrides an earlier one", overlapping, {mouse_step(button_right, 9, 19)}, 2, 0, true},
    {"both buttons give the last of two", okay_nein, {mouse_step(button_both, 9, 14)}, 2, 0, true},
    {"both buttons give the last of three", okay_nein_egal, {mouse_step(button_both, 25, 80)}, 3, 0, true},
    {"left on button 2 highlights it and stays open",
     okay_nein,
     {mouse_step(button_left, 9, 27), mouse_step(button_none, 9, 27)},
     std::nullopt,
     2,
     false},
    {"left outside every range leaves the highlight",
     okay_nein,
     {key_step(right), mouse_step(button_left, 9, 22), mouse_step(button_none, 9, 22)},
     std::nullopt,
     2,
     false},
    {"the middle button highlights too",
     okay_nein_egal,
     {mouse_step(button_middle, 2, 32), mouse_step(button_none, 2, 32)},
     std::nullopt,
     3,
     false},
    {"held left follows the pointer",
     okay_nein_egal,
     {mouse_step(button_left, 9, 14), mouse_step(button_left, 9, 33), mouse_step(button_left, 9, 23), mouse_step(button_none, 9, 23)},
     std::nullopt,
     2,
     false},
    {"left, then Enter",
     okay_nein,
     {mouse_step(button_left, 9, 30), mouse_step(button_none, 9, 30), key_step(enter)},
     2,
     0,
     false},
    {"keys still work", okay_nein_egal, {key_step(left), key_step(enter)}, 3, 0, false},
};
// clang-format on

class ChoiceBoxMouse : public ChoiceBox, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(ChoiceBoxMouse, ClicksMoveTheHighlightOrChoose) {
    const MouseCase& c = GetParam();
    SCOPED_TRACE(c.what);
    find_mouse();
    const auto before = picture_of(machine);
    EXPECT_EQ(choose(c.choice, c.steps), c.result);
    if (c.result.has_value()) {
        EXPECT_EQ(picture_of(machine), before);
        EXPECT_EQ(WinCount, 0);
    } else {
        EXPECT_EQ(WinCount, 1);
        const int16_t w = WinWidth(1);
        // The 12 is column 10 plus 2. The two-button cases that stay open are 30 wide, giving 12 +
        // 15 = 27. A new open case with an odd width would need the half-to-even rule here, as
        // this division drops the half.
        std::vector<int> first_cols = {14, 12 + w / 2};
        if (!c.choice.caption3.empty()) first_cols = {14, 22, 32};
        EXPECT_EQ(highlighted(first_cols), std::vector<int>{c.highlighted});
    }
    EXPECT_EQ(machine.pauses(), c.paused ? std::vector<uint16_t>{10} : std::vector<uint16_t>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, ChoiceBoxMouse, ::testing::ValuesIn(mouse_cases));

}  // namespace
}  // namespace kombi
