// MENU on a small menu of three items: which item the keys and the mouse
// choose, where the bar stands while the menu waits, what is redrawn, and
// that every way out gives the screen back.
#include "kombi/interaction/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kombi/memory/memory_machine.h"
#include "kombi/memory/screen_dump.h"
#include "kombi/screen/qfill.h"
#include "kombi/startup/startup.h"
#include "kombi/testing/fixtures.h"
#include "kombi/testing/keys.h"
#include "kombi/window/mouse.h"
#include "kombi/window/window.h"

namespace {

using kombi::BiosKey;

using namespace kombi::testing::keys;
const BiosKey alt_bracket = BiosKey::extended(27);  // the extended code of Esc

// The menu's window: rows 5 to 9, columns 20 to 49, items on rows 6, 7, 8,
// shadow to the right.
constexpr int16_t row = 5, col = 20, width = 30;
// The two must differ, because highlighted_items recognises the bar by its attribute alone.
constexpr uint8_t window_attr = 0x70, bar_attr = 0x0F;

class Menu : public kombi::testing::StartedRun {
protected:
    Menu() {
        // A patterned page makes a cell that is not given back show up in the comparison of the
        // whole screen.
        machine.fill_page_with_pattern();
        machine.install_mouse_driver(true);  // there, but nobody asked for it
        kombi::menu_items(1) = "Erstens";
        kombi::menu_items(2) = "Zweitens";
        kombi::menu_items(3) = "Drittens";
        kombi::menu_title = "[ Wahl ]";
        kombi::menu_count = 3;
        kombi::menu_start = 1;
        kombi::menu_row = row;
        kombi::menu_col = col;
        kombi::menu_width = width;
        kombi::menu_attr = window_attr;
        kombi::menu_bar_attr = bar_attr;
        kombi::menu_frame = kombi::frame_single;
        kombi::menu_shadow = kombi::shadow_lower_right;
        kombi::menu_zoom = kombi::zoom_none;
    }

    // Tests that want the menu to follow the mouse call this first; with MousePresent unset the
    // menu sends the driver no request.
    void find_mouse() {
        int16_t c = 0, r = 0, b = 0;
        kombi::MOUSEPOS(c, r, b, 1);
        ASSERT_EQ(kombi::MousePresent, kombi::TRUE);
    }

    // Runs the menu on the scripted input; false when it was still waiting
    // as the input ran out.
    bool run_menu(const std::vector<BiosKey>& keys) {
        // All keys are queued before the call, so a menu that does not end on them asks for more
        // and runs into InputExhausted.
        for (BiosKey key : keys) machine.script_key(key);
        try {
            kombi::MENU();
        } catch (const kombi::memory::InputExhausted&) {
            // The exception leaves MENU in the middle, so its window is still open and the bar can
            // be inspected; the caller has to close or reset it before the next run.
            return false;
        }
        return true;
    }

    // The items whose row between the frame sides is in the bar's attribute.
    std::vector<int> highlighted_items() const {
        // Item 1 is on row 6, and the stretch checked is columns 21 to 48; one cell in another
        // attribute is enough to rule the item out. The result is a list, so no bar and two bars
        // both show.
        std::vector<int> items;
        for (int item = 1; item <= 3; ++item) {
            bool bar = true;
            for (int c = col + 1; c <= col + width - 2; ++c)
                bar = bar && machine.attr_at(row + item, c) == bar_attr;
            if (bar) items.push_back(item);
        }
        return items;
    }
};

struct KeyRun {
    const char* name;
    // A nonzero choice on entry decides where the bar starts, even 5 or -1; with 0 the start item
    // does, and a start of 0 in turn means item 1.
    int16_t start, choice_on_entry;
    std::vector<BiosKey> keys;
    int16_t chosen;
    // Turned off for the choice -1, whose bar is on row 5 - 1 = 4, one row above the window.
    bool screen_back = true;
};

// clang-format off
const KeyRun key_runs[] = {
    {"Enter on the first item", 1, 0, {enter}, 1},
    {"down, Enter", 1, 0, {down, enter}, 2},
    {"up from item 1 wraps to the last", 1, 0, {up, enter}, 3},
    {"down from the last wraps to item 1", 1, 0, {down, down, down, enter}, 1},
    {"up then down is back", 1, 0, {up, down, enter}, 1},
    {"Esc on item 2 cancels", 1, 0, {down, esc}, 0},
    {"Esc on item 3 cancels", 1, 0, {up, esc}, 0},
    {"extended code 27 counts as Esc", 1, 0, {down, alt_bracket}, 0},
    {"ordinary characters do nothing", 1, 0, {BiosKey::character('A'), BiosKey::character('1'), BiosKey::character(' '), enter}, 1},
    {"other special keys do nothing", 1, 0, {down, home, end, pgup, f1, tab, backspace, enter}, 2},
    {"start item 0 means item 1", 0, 0, {enter}, 1},
    {"the start item", 3, 0, {enter}, 3},
    {"a choice on entry wins over the start item", 3, 2, {enter}, 2},
    {"a choice beyond the items is returned unchanged by Enter", 1, 5, {enter}, 5},
    {"a choice beyond the items wraps to item 1 at Home", 1, 5, {home, enter}, 1},
    // The bar stood above the window, outside what the window saved.
    {"a choice below the items wraps to the last at Home", 1, -1, {home, enter}, 3, false},
};
// clang-format on

TEST_F(Menu, KeysChooseOrCancelAndTheScreenComesBack) {
    const std::string text_before = kombi::memory::screen_text(machine);
    const std::string attrs_before = kombi::memory::attribute_map(machine);
    for (const KeyRun& run : key_runs) {
        SCOPED_TRACE(run.name);
        // Drawn anew for each run, since a run with screen_back false may leave changed attributes
        // behind.
        machine.fill_page_with_pattern();
        kombi::menu_start = run.start;
        kombi::menu_choice = run.choice_on_entry;
        ASSERT_TRUE(run_menu(run.keys));
        EXPECT_EQ(kombi::menu_choice, run.chosen);
        EXPECT_EQ(kombi::WinCount, 0);
        // Compared in every run: the bar changes attributes, not characters, so the text comes
        // back even where the attributes do not.
        EXPECT_EQ(kombi::memory::screen_text(machine), text_before);
        if (run.screen_back) {
            EXPECT_EQ(kombi::memory::attribute_map(machine), attrs_before);
        }
    }
    // No mouse was asked for, so the driver never heard from the menu.
    EXPECT_TRUE(machine.mouse_requests().empty());
    EXPECT_TRUE(machine.pauses().empty());
    EXPECT_EQ(machine.beeps(), 0);
}

TEST_F(Menu, ThePreviousChoiceIsHighlightedNextTimeButNotAfterACancel) {
    kombi::menu_start = 1;
    ASSERT_TRUE(run_menu({down, enter}));
    ASSERT_EQ(kombi::menu_choice, 2);
    // No keys at all: the run stops with the menu open, and the choice 2 from the last run
    // outranks menu_start.
    EXPECT_FALSE(run_menu({}));
    EXPECT_EQ(highlighted_items(), std::vector<int>{2});
    // Closes the window that the interrupted run left open.
    kombi::WCLOSE();
    ASSERT_TRUE(run_menu({esc}));
    // The cancel sets the choice to 0, so the next menu falls back to menu_start and highlights
    // item 1.
    ASSERT_EQ(kombi::menu_choice, 0);
    EXPECT_FALSE(run_menu({}));
    EXPECT_EQ(highlighted_items(), std::vector<int>{1});
}

TEST_F(Menu, WhileWaitingExactlyOneItemIsHighlighted) {
    // The item is worked out from start item 1: up wraps to 3, a second up gives 2, and F1 after
    // down leaves the bar on 2.
    const struct {
        std::vector<BiosKey> keys;
        int item;
    } cases[] = {{{}, 1}, {{down}, 2}, {{up}, 3}, {{up, up}, 2}, {{down, f1}, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // Discards the window that the previous case left open instead of closing it. The reset
        // has to come before the setup flag is set, or it could clear it again.
        kombi::window_state = {};
        kombi::window_setup_done = kombi::TRUE;
        kombi::menu_choice = 0;
        ASSERT_FALSE(run_menu(c.keys));
        EXPECT_EQ(highlighted_items(), std::vector<int>{c.item});
        EXPECT_EQ(machine.attr_at(row + c.item, col), window_attr);  // the frame keeps its colour
        EXPECT_EQ(machine.attr_at(row + c.item, col + width - 1), window_attr);
    }
}

TEST_F(Menu, OrdinaryKeysRedrawNothingOtherSpecialKeysRedrawTheBar) {
    // The video traffic of a run that ends waiting.
    auto traffic_of = [&](const std::vector<BiosKey>& keys) {
        kombi::window_state = {};
        kombi::window_setup_done = kombi::TRUE;
        kombi::menu_choice = 0;
        // Cleared just before the run, so the count covers the opening of the window, the first
        // bar and whatever the keys cause.
        machine.clear_traffic();
        EXPECT_FALSE(run_menu(keys));
        return machine.transfers().size();
    };
    const std::size_t quiet = traffic_of({});
    machine.clear_traffic();
    // One bar drawn by hand over the 28 cells between the frame sides; its cost is measured here
    // instead of being written down as a number.
    kombi::QATTR(row + 1, col + 1, 1, width - 2, bar_attr);
    const std::size_t one_bar = machine.transfers().size();
    // With a cost of zero, the sum quiet + 2 * one_bar could not be told from quiet.
    ASSERT_GT(one_bar, 0u);

    const BiosKey ordinary[] = {BiosKey::character('A'), BiosKey::character('1'), BiosKey::character(' ')};
    for (BiosKey key : ordinary) {
        SCOPED_TRACE(key.code);
        EXPECT_EQ(traffic_of({key}), quiet);
    }
    for (BiosKey key : {home, f1}) {
        SCOPED_TRACE(key.code);
        // Removed, then drawn again on the same item.
        EXPECT_EQ(traffic_of({key}), quiet + 2 * one_bar);
        EXPECT_EQ(highlighted_items(), std::vector<int>{1});
    }
}

TEST_F(Menu, MoreThanTwentyItemsIsError9) {
    for (int i = 1; i <= 20; ++i) kombi::menu_items(i) = "x";
    // The window is two rows taller than its items, so 21 items from row 1 end on row 23 and fit
    // the screen; the error then comes from the count and not from the place.
    kombi::menu_row = 1;
    kombi::menu_shadow = kombi::shadow_none;
    kombi::menu_count = 21;
    // Gives a menu that did open something to end on.
    machine.script_key(enter);
    EXPECT_EQ(kombi::testing::exit_status_of([] { kombi::MENU(); }), 9);
}

// --- with a mouse ---------------------------------------------------------------

struct MouseRun {
    const char* name;
    std::vector<kombi::memory::MemoryMachine::Step> input;
    // Right and both buttons end the menu; left and middle just move the bar.
    bool closes;
    int16_t chosen;  // the result, or the highlighted item while still open
    // True where the menu makes one pause of 10 on its way out.
    bool paused;
};

// A button state that lasts until the next step, not a press and release; a run that must go on
// after it needs release().
kombi::memory::MemoryMachine::Step click(int16_t buttons, int16_t at_row, int16_t at_col) {
    return {kombi::memory::MemoryMachine::Step::Kind::mouse,
            {},
            buttons,
            static_cast<int16_t>((at_col - 1) * 8),
            static_cast<int16_t>((at_row - 1) * 8)};
}
kombi::memory::MemoryMachine::Step key(BiosKey k) {
    return {kombi::memory::MemoryMachine::Step::Kind::key, k};
}
kombi::memory::MemoryMachine::Step release() { return click(kombi::button_none, 1, 1); }

// clang-format off
const MouseRun mouse_runs[] = {
    {"right on item 2, inside", {click(kombi::button_right, row + 2, col + 5)}, true, 2, true},
    {"right on item 2, column 1", {click(kombi::button_right, row + 2, 1)}, true, 2, true},
    {"right on item 2, column 80", {click(kombi::button_right, row + 2, 80)}, true, 2, true},
    {"right on a row without an item takes the highlighted one", {key(down), click(kombi::button_right, 20, col + 5)}, true, 2, true},
    {"right on the frame line takes the highlighted one", {click(kombi::button_right, row, col + 5)}, true, 1, true},
    {"both buttons cancel", {key(down), click(kombi::button_both, row + 2, col + 5)}, true, 0, true},
    {"left on item 3 moves the bar and stays open", {click(kombi::button_left, row + 3, col + 5), release()}, false, 3, false},
    {"middle on item 2 moves the bar and stays open", {click(kombi::button_middle, row + 2, 70), release()}, false, 2, false},
    {"left elsewhere leaves the bar", {key(down), click(kombi::button_left, 22, 5), release()}, false, 2, false},
    {"held left follows the pointer", {click(kombi::button_left, row + 1, col + 5), click(kombi::button_left, row + 3, col + 5), click(kombi::button_left, row + 2, 3), release()},
     false, 2, false},
    {"left on item 3, then Enter", {click(kombi::button_left, row + 3, col + 5), release(), key(enter)}, true, 3, false},
    {"keys still work", {key(down), key(down), key(enter)}, true, 3, false},
};
// clang-format on

TEST_F(Menu, WithAMouseTheRowDecidesRightChoosesBothCancel) {
    find_mouse();
    const std::string text_before = kombi::memory::screen_text(machine);
    const std::string attrs_before = kombi::memory::attribute_map(machine);
    for (const MouseRun& run : mouse_runs) {
        SCOPED_TRACE(run.name);
        kombi::window_state = {};  // the mouse found again below, as before this run
        kombi::MousePresent = kombi::TRUE;
        kombi::window_setup_done = kombi::TRUE;
        kombi::menu_choice = 0;
        machine.fill_page_with_pattern();
        // The machine's list grows over all runs, so one more than before is what a pause looks
        // like.
        const std::size_t pauses = machine.pauses().size();
        for (const auto& step : run.input) machine.script(step);
        bool closed = true;
        try {
            kombi::MENU();
        } catch (const kombi::memory::InputExhausted&) {
            closed = false;
        }
        // The right and both runs end with the button still held; without this the next menu would
        // start with it down.
        machine.set_mouse(0, 0, 0);
        ASSERT_EQ(closed, run.closes);
        if (closed) {
            EXPECT_EQ(kombi::menu_choice, run.chosen);
            EXPECT_EQ(kombi::memory::screen_text(machine), text_before);
            EXPECT_EQ(kombi::memory::attribute_map(machine), attrs_before);
        } else {
            EXPECT_EQ(kombi::WinCount, 1);
            EXPECT_EQ(highlighted_items(), std::vector<int>{run.chosen});
        }
        if (run.paused) {
            ASSERT_EQ(machine.pauses().size(), pauses + 1);
            EXPECT_EQ(machine.pauses().back(), 10);
        } else {
            EXPECT_EQ(machine.pauses().size(), pauses);
        }
    }
}

}  // namespace
