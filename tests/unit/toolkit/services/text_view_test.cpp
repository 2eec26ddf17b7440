// The text view: what it shows of a long text and of a short one, how keys
// and the mouse move it, and that it leaves the screen as it found it.
#include "kombi/services/text_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kombi/base/decimal.h"
#include "kombi/memory/screen_dump.h"
#include "kombi/startup/startup.h"
#include "kombi/testing/fixtures.h"
#include "kombi/testing/keys.h"
#include "kombi/testing/screen_picture.h"
#include "kombi/window/mouse.h"
#include "kombi/window/window.h"

namespace kombi {
namespace {

using namespace testing::keys;
using memory::row_text;
using testing::picture_of;
using testing::runs_out_of_input;

// Row, column, height and width: the frame covers rows 3 to 10 and columns 10 to 33, which leaves
// rows 4 to 9 and columns 11 to 32 for text. The literal rows and columns in the tests below
// follow from these numbers and must change with them.
constexpr BoxArea area{3, 10, 8, 24};  // six rows of text

// Counts from 1, so the number in a line's text is also its place in the position shown on the
// frame.
std::vector<std::string> numbered(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back("line " + std::string(decimal(i).view()));
    return lines;
}

class TextView : public testing::StartedRun {
protected:
    // A patterned page rather than a blank one, so that cells the view fails to put back show up
    // when pictures are compared.
    TextView() { machine.fill_page_with_pattern(); }
    // Views the text on the keys until it waits for more.
    bool open_after(const KeyList& keys, const std::vector<std::string>& lines) {
        script(machine, keys);
        // True means the view was still waiting when the script ended. It has not closed itself
        // then, so its window stays up for the test to read, and a test that goes on must call
        // WCLOSE.
        return runs_out_of_input([&] { view_text(" Rules ", lines, area); });
    }
    std::string bottom_frame() const { return row_text(machine, area.row + area.height - 1, area.col, 33); }
    std::string first_row() const { return row_text(machine, area.row + 1, area.col + 1, 32); }
    // Asking for the position once makes the toolkit look for the driver and set MousePresent
    // before any mouse script begins.
    void find_mouse() {
        machine.install_mouse_driver(true);
        int16_t c = 0, r = 0, b = 0;
        MOUSEPOS(c, r, b, 1);
        ASSERT_EQ(MousePresent, TRUE);
    }
};

TEST_F(TextView, ShowsTheFirstRowsWithAScrollBarAndThePositionInTheFrame) {
    ASSERT_TRUE(open_after({}, numbered(30)));
    std::string shown;
    for (int row = 3; row <= 10; ++row) shown += row_text(machine, row, 10, 33) + "\n";
    EXPECT_EQ(shown,
              "╔═══════ Rules ════════╗\n"
              "║line 1                ▲\n"
              "║line 2                █\n"
              "║line 3                ▒\n"
              "║line 4                ▒\n"
              "║line 5                ▒\n"
              "║line 6                ▼\n"
              "╚═════════════ 1-6/30 ═╝\n");
}

// Where each key leaves the view of 30 lines in 6 rows: the first line shown.
TEST_F(TextView, KeysScrollByLinesAndPagesAndStayInsideTheText) {
    // With 30 lines in 6 rows the last possible first line is 30 - 6 + 1 = 25. Pages go 1, 7, 13,
    // 19, 25, so the fifth PgDn has nowhere left to go.
    const struct {
        const char* name;
        KeyList keys;
        const char* first;
        const char* position;
    } cases[] = {
        {"down", {down}, "line 2", " 2-7/30 "},
        {"up at the start", {up}, "line 1", " 1-6/30 "},
        {"PgDn", {pgdn}, "line 7", " 7-12/30 "},
        {"Space", {" "}, "line 7", " 7-12/30 "},
        {"PgDn, PgUp", {pgdn, pgdn, pgup}, "line 7", " 7-12/30 "},
        {"End", {end}, "line 25", " 25-30/30 "},
        {"End, down", {end, down}, "line 25", " 25-30/30 "},
        {"PgDn past the end", {pgdn, pgdn, pgdn, pgdn, pgdn}, "line 25", " 25-30/30 "},
        {"End, Home", {end, home}, "line 1", " 1-6/30 "},
        {"letters do nothing", {"x", down}, "line 2", " 2-7/30 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(open_after(c.keys, numbered(30)));
        EXPECT_EQ(first_row().substr(0, first_row().find(' ', 5)), c.first);
        // The blanks around the position are part of the match, so " 2-7/30 " cannot be found
        // inside a longer number such as 12-7/30.
        EXPECT_NE(bottom_frame().find(c.position), std::string::npos) << bottom_frame();
        WCLOSE();
    }
}

// The position text grows and shrinks; what it covered is frame again.
TEST_F(TextView, AShorterPositionGivesTheFrameBack) {
    // End shows " 25-30/30 ", two characters longer than " 1-6/30 ", so a leftover digit or blank
    // would break the exact match of the whole bottom row.
    ASSERT_TRUE(open_after({end, home}, numbered(30)));
    EXPECT_EQ(bottom_frame(), "╚═════════════ 1-6/30 ═╝");
}

TEST_F(TextView, ATextThatFitsHasNoScrollBarAndNoPosition) {
    // Both keys would scroll a longer text; here two lines in six rows must stay where they are.
    ASSERT_TRUE(open_after({down, pgdn}, {"Roll the dice.", "Bank the points."}));
    EXPECT_EQ(row_text(machine, 4, 10, 33), "║Roll the dice.        ║");
    EXPECT_EQ(row_text(machine, 5, 10, 33), "║Bank the points.      ║");
    EXPECT_EQ(row_text(machine, 9, 10, 33), "║                      ║");
    EXPECT_EQ(bottom_frame(), "╚══════════════════════╝");
}

TEST_F(TextView, EscAndEnterCloseItAndGiveTheScreenBack) {
    const auto before = picture_of(machine);
    // Here view_text has to return by itself, having scrolled first, so the comparison covers a
    // view that was redrawn and not just opened.
    for (const BiosKey key : {esc, enter}) {
        script(machine, {pgdn, key});
        view_text(" Rules ", numbered(30), area);
        EXPECT_EQ(picture_of(machine), before);
        EXPECT_EQ(WinCount, 0);
    }
}

// The trace is 1, then 2 after the arrow, then 8 after a page of six. The second report at the
// arrow is the same press still held and adds nothing; the button_none reports between clicks make
// the next one count as a new press.
TEST_F(TextView, TheMouseScrollsOnTheBarAndARightClickCloses) {
    find_mouse();
    const int16_t bar = area.col + area.width - 1;
    machine.script_mouse(button_left, 9, bar);  // ▼: a line, once for the press
    machine.script_mouse(button_left, 9, bar);
    machine.script_mouse(button_none, 1, 1);
    // With the text near its start the thumb is on row 5, so row 8 is the last track cell above
    // the arrow on row 9.
    machine.script_mouse(button_left, 8, bar);  // the track below the thumb: a page
    machine.script_mouse(button_none, 1, 1);
    machine.script_mouse(button_left, 4, 12);  // in the text: nothing
    machine.script_mouse(button_none, 1, 1);
    EXPECT_TRUE(runs_out_of_input([&] { view_text(" Rules ", numbered(30), area); }));
    EXPECT_NE(bottom_frame().find(" 8-13/30 "), std::string::npos) << bottom_frame();

    // The first view ran out of input and is still open. Release the button and close the window
    // before taking the picture, or the picture would contain the old view.
    machine.set_mouse(0, 0, 0);
    WCLOSE();
    const auto before = picture_of(machine);
    machine.script_mouse(button_right, 5, 12);
    view_text(" Rules ", numbered(30), area);
    EXPECT_EQ(picture_of(machine), before);
}

// Three lines a step, where the pointer is over the box (its frame too).
TEST_F(TextView, TheWheelScrollsThreeLinesAStepOverTheBox) {
    find_mouse();
    struct Turn {
        int16_t steps, row, col, buttons = button_none;
    };
    const struct {
        const char* name;
        std::vector<Turn> turns;
        const char* position;
    } cases[] = {
        {"a step down", {{1, 5, 12}}, " 4-9/30 "},
        {"two steps in one report", {{2, 5, 12}}, " 7-12/30 "},
        {"down and up again", {{1, 5, 12}, {-1, 5, 12}}, " 1-6/30 "},
        {"up at the start", {{-1, 5, 12}}, " 1-6/30 "},
        {"on the frame", {{1, 3, 10}}, " 4-9/30 "},
        {"past the end", {{5, 5, 12}, {5, 5, 12}}, " 25-30/30 "},
        {"beside the box: nothing", {{1, 5, 34}, {1, 11, 12}}, " 1-6/30 "},
        {"turned as the left button went down", {{1, 5, 12, button_left}}, " 4-9/30 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts with the buttons released, whatever the case before it left behind.
        machine.set_mouse(0, 0, 0);
        for (const Turn& turn : c.turns) machine.script_wheel(turn.steps, turn.row, turn.col, turn.buttons);
        ASSERT_TRUE(runs_out_of_input([&] { view_text(" Rules ", numbered(30), area); }));
        EXPECT_NE(bottom_frame().find(c.position), std::string::npos) << bottom_frame();
        WCLOSE();
    }
}

// "Roll the" takes 8 of 10 columns and " dice" would make 13, so the line breaks there. Blanks at
// a break are dropped but leading ones stay, a word longer than the width is cut, and an empty
// text still gives one empty line.
TEST(WrapText, CutsAtLineEndsAndBetweenWords) {
    const struct {
        const char* text;
        std::size_t width;
        std::vector<std::string> lines;
    } cases[] = {
        {"Roll the dice and bank", 10, {"Roll the", "dice and", "bank"}},
        {"one\ntwo\n\nthree", 10, {"one", "two", "", "three"}},
        {"abcdefghijkl", 5, {"abcde", "fghij", "kl"}},
        {"exactly10c", 10, {"exactly10c"}},
        {"word   next", 6, {"word", "next"}},
        {"  indented text", 10, {"  indented", "text"}},
        {"", 10, {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(wrap_text(c.text, c.width), c.lines) << c.text;
}

}  // namespace
}  // namespace kombi
