// WAITINPUT: what a key and what a mouse event leave in the four variables,
// which waits end at which button state, and the mouse wait without a mouse.
#include "kombi/interaction/input_wait.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kombi/base/bios_keys.h"
#include "kombi/memory/memory_machine.h"
#include "kombi/startup/startup.h"
#include "kombi/testing/fixtures.h"
#include "kombi/window/mouse.h"

namespace {

using kombi::BiosKey;
using kombi::button_both;
using kombi::button_left;
using kombi::button_middle;
using kombi::button_none;
using kombi::button_right;
using kombi::wait_any_button;
using kombi::wait_keyboard;
using kombi::memory::MemoryMachine;

// The four variables, filled with values that no wait produces, so that a
// variable left alone shows.
struct WaitResult {
    // A mouse event leaves the text alone, so the mouse cases below expect this very word back.
    std::string key_text = "untouched";
    // Neither the key codes nor the rows in the tables are negative, and the special marks there
    // are -1, 0 or a column, so -7 cannot pass for a result.
    int16_t key_code = -7;
    int16_t special = -7;
    // Goes in as the kind of wait and comes back as the button state that ended it, or 0 when a
    // key did.
    int16_t wait_mode = 0;
};

// Starts from a fresh WaitResult on each call, so nothing left by an earlier wait can satisfy a
// later check.
WaitResult wait(int16_t wait_mode) {
    WaitResult r;
    r.wait_mode = wait_mode;
    kombi::WAITINPUT(r.key_text, r.key_code, r.special, r.wait_mode);
    return r;
}

class InputWait : public kombi::testing::StartedRun {
protected:
    // A mouse as the toolkit learns of it: through a first driver request.
    void find_mouse() {
        // The driver has to be in place before the request below, since it is that request which
        // sets MousePresent. Installing alone is not enough for a mouse wait.
        machine.install_mouse_driver(true);
        int16_t col = 0, row = 0, buttons = 0;
        kombi::MOUSEPOS(col, row, buttons, 1);
        ASSERT_EQ(kombi::MousePresent, kombi::TRUE);
    }
};

// --- keys -------------------------------------------------------------------

struct KeyCase {
    const char* name;
    BiosKey key;
    int16_t key_code;
    std::string key_text;
    // -1 for control codes and extended keys, 0 for printable characters.
    int16_t special;
};

// Several rows come in pairs that share a code: 72 is both the letter H and cursor up, 132 both
// the a umlaut and Ctrl+PgUp. Only the text and the special mark tell them apart. Codes 1, 31 and
// 32 pin the border between control codes and characters, and 132 and 255 must come back as
// positive numbers although their char may be signed.
const KeyCase key_cases[] = {
    {"letter A", BiosKey::character('A'), 65, "A", 0},
    {"letter H", BiosKey::character('H'), 72, "H", 0},
    {"cursor up", kombi::bios_keys::up, 72, "", -1},
    {"cursor down", kombi::bios_keys::down, 80, "", -1},
    {"Esc", kombi::bios_keys::esc, 27, "\x1b", -1},
    {"Enter", kombi::bios_keys::enter, 13, "\r", -1},
    {"Ctrl+A, lowest control code", BiosKey::character(1), 1, "\x01", -1},
    {"unit separator, highest control code", BiosKey::character(31), 31, "\x1f", -1},
    {"blank", BiosKey::character(' '), 32, " ", 0},
    {"a umlaut (code 132)", BiosKey::character(0x84), 132, "\x84", 0},
    {"Ctrl+PgUp (extended 132)", kombi::bios_keys::ctrl_pgup, 132, "", -1},
    {"block (code 255)", BiosKey::character(0xFF), 255, "\xff", 0},
};

// Every key of the table, waited for in wait_mode, comes back as a key.
void expect_every_key_case(kombi::memory::MemoryMachine& machine, int16_t wait_mode) {
    for (const KeyCase& c : key_cases) {
        SCOPED_TRACE(c.name);
        // The key is in the buffer before the wait starts, so the wait needs no script.
        machine.press(c.key);
        const WaitResult r = wait(wait_mode);
        EXPECT_EQ(r.key_code, c.key_code);
        EXPECT_EQ(r.key_text, c.key_text);
        EXPECT_EQ(r.special, c.special);
        EXPECT_EQ(r.wait_mode, 0);
    }
}

TEST_F(InputWait, KeyboardWaitReportsCodeTextAndSpecialMark) { expect_every_key_case(machine, 0); }

TEST_F(InputWait, KeyInTheMouseWaitIsReportedLikeInTheKeyboardWait) {
    find_mouse();
    expect_every_key_case(machine, 4);
}

TEST_F(InputWait, WaitingKeyIsTakenWithoutGivingUpTheProcessor) {
    machine.press(BiosKey::character('x'));
    machine.press(BiosKey::character('y'));
    EXPECT_EQ(wait(0).key_text, "x");
    // Only x was taken; y stays for the next wait.
    EXPECT_EQ(machine.keys_in_buffer(), 1u);
    EXPECT_EQ(machine.time_slices_released(), 0);
}

TEST_F(InputWait, EmptyPollsReleaseTheTimeSliceUntilTheKeyComes) {
    for (int16_t wait_mode : {wait_keyboard, wait_any_button}) {
        SCOPED_TRACE(wait_mode);
        if (wait_mode == wait_any_button) find_mouse();
        // The count runs on through both passes, so the difference is compared and not the total.
        const int before = machine.time_slices_released();
        // A scripted key is not in the buffer yet: the first poll finds nothing and gives up one
        // time slice, then the key arrives. That makes the difference exactly 1.
        machine.script_key(kombi::bios_keys::down);
        const WaitResult r = wait(wait_mode);
        EXPECT_EQ(r.key_code, 80);
        EXPECT_EQ(r.special, -1);
        EXPECT_EQ(machine.time_slices_released() - before, 1);
    }
}

TEST_F(InputWait, KeyboardWaitNeverAsksTheMouseDriver) {
    find_mouse();
    // Counted after find_mouse, whose MOUSEPOS is a driver request itself.
    const std::size_t requests = machine.mouse_requests().size();
    machine.set_mouse(button_left, 80, 80);  // a button held changes nothing
    machine.script_key(BiosKey::character('A'));
    const WaitResult r = wait(wait_keyboard);
    EXPECT_EQ(r.key_code, 65);
    EXPECT_EQ(r.wait_mode, button_none);
    EXPECT_EQ(machine.mouse_requests().size(), requests);
}

// --- the mouse --------------------------------------------------------------

// A scripted mouse wait: the state before the call, what follows, and what
// the wait must report.
struct MouseCase {
    const char* name;
    int16_t wait_mode;
    int16_t held_buttons, held_row, held_col;  // the mouse before the call
    std::vector<BiosKey> keys_in_buffer;       // waiting before the call
    std::vector<MemoryMachine::Step> script;
    // expected
    int16_t result_mode;
    // The row for a mouse event, the key's code for a key: 5 for a click in row 5, 107 for k.
    int16_t key_code;
    // The column for a mouse event, otherwise the key's special mark.
    int16_t special;
    std::string key_text;
};

// Turns a text cell counted from 1 into mouse coordinates of 8 units a cell counted from 0: row 5,
// column 17 becomes x 128, y 32.
MemoryMachine::Step mouse_step(int16_t buttons, int16_t row, int16_t col) {
    return {MemoryMachine::Step::Kind::mouse,
            {},
            buttons,
            static_cast<int16_t>((col - 1) * 8),
            static_cast<int16_t>((row - 1) * 8)};
}
// Leaves the mouse as it is, so a button held before the key is still held when the key arrives.
MemoryMachine::Step key_step(BiosKey key) { return {MemoryMachine::Step::Kind::key, key}; }

// clang-format off
const MouseCase mouse_cases[] = {
    {"wait for left: right and both pass, left ends it", button_left, button_none, 1, 1, {},
     {mouse_step(button_right, 3, 4), mouse_step(button_both, 3, 4), mouse_step(button_left, 5, 17)}, button_left, 5, 17, "untouched"},
    {"wait for both: left alone passes", button_both, button_none, 1, 1, {},
     {mouse_step(button_left, 7, 7), mouse_step(button_both, 9, 60)}, button_both, 9, 60, "untouched"},
    {"any button: one held from before ends it at once", wait_any_button, button_right, 12, 33, {}, {}, button_right, 12, 33, "untouched"},
    {"any button: the middle one too", wait_any_button, button_none, 1, 1, {}, {mouse_step(button_middle, 20, 2)}, button_middle, 20, 2, "untouched"},
    {"any button: a key waiting while right is held is lost", wait_any_button, button_right, 2, 70, {BiosKey::character('q')}, {},
     button_right, 2, 70, "untouched"},
    {"wait for right: a key while left is held gives a mouse event", button_right, button_left, 6, 8, {},
     {key_step(BiosKey::character('k'))}, button_left, 6, 8, "untouched"},
    {"wait for right: a key with no button is a key", button_right, button_none, 6, 8, {},
     {key_step(BiosKey::character('k'))}, button_none, 107, 0, "k"},
    {"bottom right cell: column 80 is not the special mark", wait_any_button, button_none, 1, 1, {}, {mouse_step(button_left, 25, 80)},
     button_left, 25, 80, "untouched"},
};
// clang-format on

TEST_F(InputWait, MouseWaitEndsAtTheAskedButtonStateOrAKey) {
    find_mouse();
    for (const MouseCase& c : mouse_cases) {
        SCOPED_TRACE(c.name);
        const MemoryMachine::Step held = mouse_step(c.held_buttons, c.held_row, c.held_col);
        // All cases share one machine, and the buttons and position the last case ended with would
        // otherwise carry over.
        machine.set_mouse(0, held.x, held.y);  // each case's buttons pressed anew
        machine.set_mouse(held.buttons, held.x, held.y);
        for (BiosKey key : c.keys_in_buffer) machine.press(key);
        for (const auto& step : c.script) machine.script(step);
        const WaitResult r = wait(c.wait_mode);
        EXPECT_EQ(r.wait_mode, c.result_mode);
        EXPECT_EQ(r.key_code, c.key_code);
        EXPECT_EQ(r.special, c.special);
        EXPECT_EQ(r.key_text, c.key_text);
        // Holds for mouse results too: the q waiting while right is held is gone although the wait
        // reported the button. An empty buffer also keeps one case's keys out of the next.
        EXPECT_EQ(machine.keys_in_buffer(), 0u);
    }
}

TEST_F(InputWait, MouseWaitEndsOnlyWhenTheUserActs) {
    find_mouse();
    machine.script(mouse_step(button_right, 3, 3));  // right held: not what the wait asks for
    // The wait reads on past the right button until the script is empty, and the machine then
    // throws instead of waiting forever.
    EXPECT_THROW(wait(button_left), kombi::memory::InputExhausted);
}

TEST_F(InputWait, MouseWaitWithoutAMouseIsFatalBeforeAnythingIsRead) {
    // Without a MOUSEPOS call MousePresent is not set, so the wait must treat the mouse as missing
    // even with a driver installed.
    machine.install_mouse_driver(true);  // a mouse, but never asked for
    for (int16_t wait_mode : {button_left, button_right, button_both, wait_any_button, int16_t{-1}}) {
        SCOPED_TRACE(wait_mode);
        // A witness: a wait that read any input before ending the program would take this key, and
        // the count below would drop to 0.
        machine.press(BiosKey::character('A'));
        try {
            wait(wait_mode);
            ADD_FAILURE() << "the wait returned";
        } catch (const kombi::memory::ProgramEnded& end) {
            // The memory machine turns the program's end into an exception, which lets the test
            // read the exit status and go on with the next mode.
            EXPECT_EQ(end.status, 107);
        }
        EXPECT_EQ(machine.keys_in_buffer(), 1u);
        EXPECT_TRUE(machine.mouse_requests().empty());
        ASSERT_FALSE(machine.console_lines().empty());
        EXPECT_NE(machine.console_lines().back().find("107"), std::string::npos);
        // Takes the witness out again. Left in, it would make the next pass count 2 keys instead
        // of 1.
        machine.read_key();
    }
}

}  // namespace
