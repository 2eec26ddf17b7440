// The list box, the check list and the radio list: what the keys, letters
// and the mouse choose, what each shows of a list longer than its box, and
// that each gives the screen back as it found it.
#include "kombi/services/list_box.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kombi/memory/screen_dump.h"
#include "kombi/services/check_list.h"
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

// The box covers rows 3 to 10 and columns 10 to 29, so the item at index i of an unscrolled list
// stands on row 4 + i, and column 29 is the right frame or the scroll bar.
constexpr BoxArea area{3, 10, 8, 20};  // six rows of items, from row 4
// Twelve names in six rows: the view can start at index 6 at the latest. Two names begin with B
// and two with E, which the letter cases need; the expected indexes below hang on this order.
const std::vector<std::string> names = {"Anna", "Bert",  "Berta",  "Carl",  "Dora", "Emil",
                                        "Emma", "Frida", "Gustav", "Hanna", "Ida",  "Jakob"};

class Lists : public testing::StartedRun {
protected:
    // The pattern gives the page something to lose, so a box that does not put back what it
    // covered shows up when the pictures are compared.
    Lists() { machine.fill_page_with_pattern(); }
    // Reads whole box rows up to column 29, so that the scroll bar in the right frame is compared
    // too.
    std::string rows(int first, int last) const {
        std::string shown;
        for (int row = first; row <= last; ++row) shown += row_text(machine, row, area.col, 29) + "\n";
        return shown;
    }
    // MousePresent is set only once MOUSEPOS has looked for the driver, so the tests with clicks
    // or the wheel call this before they open a list.
    void find_mouse() {
        machine.install_mouse_driver(true);
        int16_t c = 0, r = 0, b = 0;
        MOUSEPOS(c, r, b, 1);
        ASSERT_EQ(MousePresent, TRUE);
    }
};

TEST_F(Lists, TheListChoosesByKeysAndLetters) {
    // PgDn moves by the six visible rows: from 0 to 6, then to 12, which is held at 11. A letter
    // looks onward from the bar, so "e" finds Emil at 5 and then Emma at 6, and "B" from the last
    // item goes round to Bert at 1. The optional keeps Esc apart from choosing item 0.
    const struct {
        const char* name;
        KeyList keys;
        std::size_t start;
        std::optional<std::size_t> chosen;
    } cases[] = {
        {"Enter", {enter}, 0, 0},
        {"down twice", {down, down, enter}, 0, 2},
        {"up at the first stays", {up, enter}, 0, 0},
        {"down at the last stays", {end, down, enter}, 0, 11},
        {"End", {end, enter}, 0, 11},
        {"End, Home", {end, home, enter}, 0, 0},
        {"PgDn", {pgdn, enter}, 0, 6},
        {"PgDn twice stops at the last", {pgdn, pgdn, enter}, 0, 11},
        {"PgDn, PgUp", {down, pgdn, pgup, enter}, 0, 1},
        {"a letter", {"e", enter}, 0, 5},
        {"the letter again", {"e", "e", enter}, 0, 6},
        {"a capital letter, round the end", {end, "B", enter}, 0, 1},
        {"a letter no item starts with", {down, "z", enter}, 0, 1},
        {"the start", {enter}, 4, 4},
        {"a start beyond the list", {enter}, 40, 0},
        {"Esc", {down, esc}, 0, std::nullopt},
    };
    const auto before = picture_of(machine);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script(machine, c.keys);
        EXPECT_EQ(choose_from_list(" Names ", names, area, c.start), c.chosen);
        EXPECT_EQ(picture_of(machine), before);
        EXPECT_EQ(WinCount, 0);
    }
}

TEST_F(Lists, ALongListScrollsWithTheBarAndShowsWhereItIs) {
    ASSERT_TRUE(runs_out_of_input([&] { choose_from_list(" Names ", names, area); }));
    EXPECT_EQ(rows(3, 10),
              "╔═════ Names ══════╗\n"
              "║ Anna             ▲\n"
              "║ Bert             █\n"
              "║ Berta            ▒\n"
              "║ Carl             ▒\n"
              "║ Dora             ▒\n"
              "║ Emil             ▼\n"
              "╚══════════════════╝\n");
    // The bar covers the inner columns, 11 to 28, of the first item's row; the next row keeps the
    // window's colour.
    EXPECT_EQ(machine.attr_at(4, 11), scheme_bright);
    EXPECT_EQ(machine.attr_at(4, 28), scheme_bright);
    EXPECT_EQ(machine.attr_at(5, 11), scheme_window);
    WCLOSE();

    // End shows the last six names with the bar on Jakob, row 9. Up moves the bar to Ida on row 8,
    // still in sight, so the view does not scroll back.
    script(machine, {end, up});
    ASSERT_TRUE(runs_out_of_input([&] { choose_from_list(" Names ", names, area); }));
    EXPECT_EQ(rows(4, 9),
              "║ Emma             ▲\n"
              "║ Frida            ▒\n"
              "║ Gustav           ▒\n"
              "║ Hanna            ▒\n"
              "║ Ida              █\n"
              "║ Jakob            ▼\n");
    EXPECT_EQ(machine.attr_at(8, 11), scheme_bright);
    EXPECT_EQ(machine.attr_at(9, 11), scheme_window);
}

TEST_F(Lists, AShortListHasNoScrollBarAndAnEmptyOneChoosesNothing) {
    // Two items fit into six rows, so column 29 keeps its plain frame. The one key moves the bar
    // to the second item, on row 5.
    script(machine, {down});
    ASSERT_TRUE(runs_out_of_input([&] { choose_from_list(" Two ", {"Ja", "Nein"}, area); }));
    EXPECT_EQ(rows(4, 6),
              "║ Ja               ║\n"
              "║ Nein             ║\n"
              "║                  ║\n");
    EXPECT_EQ(machine.attr_at(5, 11), scheme_bright);
    WCLOSE();
    // An empty list has no index to give, so the answer is nullopt even with an Enter among the
    // keys.
    script(machine, {enter, down, esc});
    EXPECT_EQ(choose_from_list(" None ", std::vector<std::string>{}, area), std::nullopt);
}

TEST_F(Lists, TheMouseMovesTheBarScrollsAndChooses) {
    find_mouse();
    // Steps give the mouse in pixels from 0, eight to a cell: x 8 * 11 and y 8 * 5 are column 12,
    // row 6, which is item 2. The ▼ at 8 * 28, 8 * 8 is column 29, row 9. A release stands between
    // its two presses so that they count as two clicks.
    const struct {
        const char* name;
        std::vector<memory::MemoryMachine::Step> steps;
        std::optional<std::size_t> chosen;
    } cases[] = {
        {"right on an item",
         {{memory::MemoryMachine::Step::Kind::mouse, {}, button_right, 8 * 11, 8 * 5}},
         2},
        {"right off the items takes the bar's",
         {{memory::MemoryMachine::Step::Kind::key, down},
          {memory::MemoryMachine::Step::Kind::mouse, {}, button_right, 8 * 40, 8 * 20}},
         1},
        {"left on an item, Enter",
         {{memory::MemoryMachine::Step::Kind::mouse, {}, button_left, 8 * 11, 8 * 7},
          {memory::MemoryMachine::Step::Kind::mouse, {}, button_none, 0, 0},
          {memory::MemoryMachine::Step::Kind::key, enter}},
         4},
        {"left on ▼ twice scrolls two lines",
         {{memory::MemoryMachine::Step::Kind::mouse, {}, button_left, 8 * 28, 8 * 8},
          {memory::MemoryMachine::Step::Kind::mouse, {}, button_none, 0, 0},
          {memory::MemoryMachine::Step::Kind::mouse, {}, button_left, 8 * 28, 8 * 8},
          {memory::MemoryMachine::Step::Kind::mouse, {}, button_none, 0, 0},
          {memory::MemoryMachine::Step::Kind::key, enter}},
         2},
        {"both buttons cancel",
         {{memory::MemoryMachine::Step::Kind::mouse, {}, button_both, 8 * 11, 8 * 5}},
         std::nullopt},
    };
    const auto before = picture_of(machine);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A case may end with a button still down; without this the next list would open with it
        // pressed.
        machine.set_mouse(0, 0, 0);
        for (const auto& step : c.steps) machine.script(step);
        EXPECT_EQ(choose_from_list(" Names ", names, area), c.chosen);
        EXPECT_EQ(picture_of(machine), before);
    }
}

// The wheel moves the view three lines a step where the pointer is over the
// box, and the bar with it only as far as keeps it in sight.
TEST_F(Lists, TheWheelScrollsTheListWhereThePointerIsOverIt) {
    find_mouse();
    struct Turn {
        int16_t steps, row, col;
    };
    // With three lines a step, one step puts the view at 3 and pushes the bar from 0 to 3. Five
    // steps would reach 15 but stop at 6, the last full view. Two down and one up bring the view
    // back to 3, which still shows item 6, so the bar stays. The frame corner at (3, 10) counts as
    // over the box; column 30 and row 2 lie just outside.
    const struct {
        const char* name;
        std::vector<Turn> turns;
        std::size_t chosen;
    } cases[] = {
        {"a step down: the bar stays in sight", {{1, 5, 12}}, 3},
        {"two steps", {{1, 5, 12}, {1, 9, 28}}, 6},
        {"past the end", {{5, 5, 12}}, 6},
        {"and back up a step: the bar still in sight", {{2, 5, 12}, {-1, 3, 10}}, 6},
        {"beside the box: nothing", {{1, 5, 30}, {1, 2, 12}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        machine.set_mouse(0, 0, 0);
        for (const Turn& turn : c.turns) machine.script_wheel(turn.steps, turn.row, turn.col);
        machine.script_key(enter);
        EXPECT_EQ(choose_from_list(" Names ", names, area), c.chosen);
    }

    // The view now starts at Carl, index 3, and the bar has been pushed along to the top row.
    machine.script_wheel(1, 5, 12);
    ASSERT_TRUE(runs_out_of_input([&] { choose_from_list(" Names ", names, area); }));
    EXPECT_EQ(rows(4, 9),
              "║ Carl             ▲\n"
              "║ Dora             ▒\n"
              "║ Emil             █\n"
              "║ Emma             ▒\n"
              "║ Frida            ▒\n"
              "║ Gustav           ▼\n");
    EXPECT_EQ(machine.attr_at(4, 11), scheme_bright);
    WCLOSE();

    // The check list and the radio list scroll the same way: one step brings the bar to index 3,
    // where the space then sets the mark.
    machine.script_wheel(1, 5, 12);
    script(machine, {" ", enter});
    std::vector<bool> ticked(names.size(), false);
    ticked[3] = true;
    EXPECT_EQ(check_list(" Names ", names, {}, area), ticked);
    machine.script_wheel(1, 5, 12);
    script(machine, {" ", enter});
    EXPECT_EQ(radio_list(" Names ", names, 0, area), std::size_t{3});
}

TEST_F(Lists, TheCheckListTogglesAndGivesTheMarksOnlyWhenConfirmed) {
    const std::vector<bool> checked = {false, true, false};
    // Space toggles the item under the bar. In the third case it unticks Colour, which came
    // ticked, and then ticks Hints. Esc gives nullopt instead of the old marks, so a caller can
    // tell a cancel from an unchanged list.
    const struct {
        const char* name;
        KeyList keys;
        std::optional<std::vector<bool>> marks;
    } cases[] = {
        {"Enter keeps them", {enter}, checked},
        {"Space ticks", {" ", enter}, std::vector<bool>{true, true, false}},
        {"Space again unticks", {down, " ", down, " ", enter}, std::vector<bool>{false, false, true}},
        {"Esc changes nothing", {" ", down, " ", esc}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script(machine, c.keys);
        EXPECT_EQ(check_list(" Options ", {"Sound", "Colour", "Hints"}, checked, area), c.marks);
    }
    // Fewer marks than items: the rest unticked.
    script(machine, {end, " ", enter});
    EXPECT_EQ(check_list(" Options ", {"Sound", "Colour", "Hints"}, {}, area),
              (std::vector<bool>{false, false, true}));
}

TEST_F(Lists, TheCheckListShowsItsMarks) {
    // The space ticks Sound, the only item that came unticked, and the bar then moves to Colour on
    // row 5.
    script(machine, {" ", down});
    ASSERT_TRUE(runs_out_of_input([&] {
        check_list(" Options ", {"Sound", "Colour", "Hints"}, {false, true, true}, area);
    }));
    EXPECT_EQ(rows(3, 7),
              "╔════ Options ═════╗\n"
              "║ [x] Sound        ║\n"
              "║ [x] Colour       ║\n"
              "║ [x] Hints        ║\n"
              "║                  ║\n");
    EXPECT_EQ(machine.attr_at(5, 11), scheme_bright);
}

TEST_F(Lists, TheRadioListMovesItsOneMark) {
    // The bar starts on the selected item, so one down from Normal reaches Hard at 2. A selection
    // of 7 lies beyond the three items: nothing is marked and the bar starts on the first. Here
    // nullopt stands both for Esc and for an Enter with no mark.
    const struct {
        const char* name;
        KeyList keys;
        std::size_t selected;
        std::optional<std::size_t> marked;
    } cases[] = {
        {"Enter keeps it", {enter}, 1, 1},
        {"Space moves it", {down, " ", enter}, 1, 2},
        {"the bar alone does not", {down, enter}, 1, 1},
        {"Esc changes nothing", {down, " ", esc}, 1, std::nullopt},
        {"none selected, none marked", {enter}, 7, std::nullopt},
        {"none selected, Space marks", {" ", enter}, 7, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script(machine, c.keys);
        EXPECT_EQ(radio_list(" Level ", {"Easy", "Normal", "Hard"}, c.selected, area), c.marked);
    }
    // Only the bar moves, to Hard on row 6; the mark stays on Normal until a space is pressed.
    script(machine, {down});
    ASSERT_TRUE(runs_out_of_input([&] { radio_list(" Level ", {"Easy", "Normal", "Hard"}, 1, area); }));
    EXPECT_EQ(rows(4, 6),
              "║ ( ) Easy         ║\n"
              "║ (•) Normal       ║\n"
              "║ ( ) Hard         ║\n");
    EXPECT_EQ(machine.attr_at(6, 11), scheme_bright);
}

TEST_F(Lists, ARightClickTicksACheckAndTakesARadio) {
    find_mouse();
    // In a check list a right click on an item only ticks it and the list stays open, so a second
    // one off the items has to confirm.
    machine.script_mouse(button_right, 6, 15);  // Hints
    machine.script_mouse(button_none, 1, 1);
    machine.script_mouse(button_right, 20, 60);  // off the items: confirms
    EXPECT_EQ(check_list(" Options ", {"Sound", "Colour", "Hints"}, {}, area),
              (std::vector<bool>{false, false, true}));
    // Lets go of the button that closed the check list, so that the next press is a new one. In
    // the radio list that single right click marks Easy and closes, with no Enter scripted.
    machine.script_mouse(button_none, 1, 1);
    machine.script_mouse(button_right, 4, 15);  // Easy
    EXPECT_EQ(radio_list(" Level ", {"Easy", "Normal", "Hard"}, 1, area), 0u);
}

}  // namespace
}  // namespace kombi
