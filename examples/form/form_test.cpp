// The order form on the PC held in memory: the fields in turn, the choice
// box stacked on the form by keys and by mouse, and the screens on the way.
#include "form.h"

#include <gtest/gtest.h>

#include <string>

#include "kombi/memory/screen_dump.h"
#include "kombi/startup/startup.h"
#include "kombi/testing/fixtures.h"
#include "kombi/testing/keys.h"
#include "kombi/window/mouse.h"
#include "kombi/window/window.h"

namespace {

using namespace kombi::testing::keys;
using kombi::memory::row_text;
using kombi::memory::screen_text;
using kombi::testing::runs_out_of_input;

// The buttons of the choice box: row and first column of each caption.
constexpr int choice_row = 12, send_col = 24, edit_col = 34, drop_col = 45;

// Installs a mouse driver before each test body. The order matters because form::run asks for the
// mouse once, at its start, and what it learns there decides whether the cursor is shown.
class Form : public kombi::testing::FreshRun {
protected:
    Form() { machine.install_mouse_driver(true); }

    // The column picks the button and the row is fixed, as the three captions share row 12. A
    // click belongs after the F10 that opens the choice box.
    void click(int16_t buttons, int col) {
        machine.script_mouse(buttons, choice_row, col);
        // The press is followed by a state with no button at the same place, which makes it a
        // whole click.
        machine.script_mouse(kombi::button_none, choice_row, col);
    }
};

class FormWithoutMouse : public kombi::testing::FreshRun {};

// No key after "Ada" leaves the field, so the form is still editing Name when the input ends, and
// its first screen can be examined. The name starts at column 24: window column 12 plus field
// offset 12.
TEST_F(Form, AsksForTheMouseAndShowsItsFieldsInAWindowOverTheBackground) {
    script(machine, {"Ada"});
    EXPECT_TRUE(runs_out_of_input(form::run));
    ASSERT_FALSE(machine.mouse_requests().empty());
    EXPECT_EQ(machine.mouse_requests().front().ax, 0);  // function 0: is there a mouse?
    EXPECT_EQ(kombi::MousePresent, kombi::TRUE);
    EXPECT_TRUE(machine.mouse_cursor_shown());
    // The background and the form; the choice box is not open yet.
    EXPECT_EQ(kombi::WinCount, 2);
    EXPECT_EQ(screen_text(machine, 1, 14),
              "┌───────────────────────────── kombi: order form ──────────────────────────────┐\n"
              "│                                                                              │\n"
              "│                                                                              │\n"
              "│                                                                              │\n"
              "│          ╔═══════════════════════ Order ════════════════════════╗            │\n"
              "│          ║                                                      ║            │\n"
              "│          ║ Name:     Ada                                        ║            │\n"
              "│          ║                                                      ║            │\n"
              "│          ║ City:                                                ║            │\n"
              "│          ║                                                      ║            │\n"
              "│          ║ Quantity:                                            ║            │\n"
              "│          ║                                                      ║            │\n"
              "│          ║                                                      ║            │\n"
              "│          ╚══════════════════════════════════════════════════════╝            │\n");
    EXPECT_EQ(row_text(machine, 25, 1, 50), "└─ Enter/Down next field   Up previous   F10 done ");
}

// Down and Up move between fields without losing text: "Berlin" survives the way back to Name,
// where End puts the cursor behind "Ada" before the surname. Two Enters then lead through City to
// Quantity, and the final Esc dismisses the result box.
TEST_F(Form, EnterAndDownGoToTheNextFieldUpBackAndTheQuantityTakesDigitsOnly) {
    // Enter on the last field opens the choice box, whose Enter sends.
    script(machine, {"Ada", down, "Berlin", up, end, " Lovelace", enter, enter, "x12", enter, enter, esc});
    const form::Order order = form::run();
    EXPECT_TRUE(order.sent);
    EXPECT_EQ(order.name, "Ada Lovelace");
    EXPECT_EQ(order.city, "Berlin");
    EXPECT_EQ(order.quantity, "12");
    EXPECT_EQ(machine.beeps(), 1);  // for the x
}

// F10 opens the choice box from any field, here from the first with the other two still empty.
TEST_F(Form, TheChoiceBoxStandsOnTheFormThreeWindowsDeep) {
    script(machine, {"Ada", f10});
    EXPECT_TRUE(runs_out_of_input(form::run));
    EXPECT_EQ(kombi::WinCount, 3);
    // The box covers columns 20 to 54 of rows 8 to 13. Its shadow blanks two columns to the left,
    // cutting "Quantity:" to "Quan", and columns 18 to 52 of row 14 below.
    EXPECT_EQ(screen_text(machine, 8, 14),
              "│          ║       ╔═ Done ══════════════════════════╗            ║            │\n"
              "│          ║ City  ║      Send this order now?       ║            ║            │\n"
              "│          ║       ║ Enter or a right click chooses. ║            ║            │\n"
              "│          ║ Quan  ║                                 ║            ║            │\n"
              "│          ║       ║   Send      Edit       Drop     ║            ║            │\n"
              "│          ║       ╚═════════════════════════════════╝            ║            │\n"
              "│          ╚═════                                   ══════════════╝            │\n");
}

// The right click needs no Enter after it; the Esc is for the result box. A dropped order still
// returns the field texts, hence the name.
TEST_F(Form, ARightClickOnAButtonChoosesIt) {
    script(machine, {"Ada", f10});
    click(kombi::button_right, drop_col);
    script(machine, {esc});
    const form::Order order = form::run();
    EXPECT_FALSE(order.sent);
    EXPECT_EQ(order.name, "Ada");
}

// A left click alone does not close the box, so the run ends waiting there for input.
TEST_F(Form, ALeftClickHighlightsAButtonAndEditGoesBackToTheForm) {
    script(machine, {"Ada", f10});
    click(kombi::button_left, edit_col);
    EXPECT_TRUE(runs_out_of_input(form::run));
    EXPECT_EQ(kombi::WinCount, 3);  // still open, Edit highlighted
    // The highlight shows only in the attributes, so the two captions' colours are compared.
    EXPECT_NE(machine.attr_at(choice_row, edit_col), machine.attr_at(choice_row, send_col));
}

// Enter confirms the highlighted Edit, which returns to the first field with "Ada" kept. End and
// "!" extend it, and F10 opens the box a second time.
TEST_F(Form, EditGoesBackToTheFormAndARightClickOnSendSends) {
    script(machine, {"Ada", f10});
    click(kombi::button_left, edit_col);
    script(machine, {enter, end, "!", f10});
    click(kombi::button_right, send_col);
    script(machine, {esc});
    const form::Order order = form::run();
    EXPECT_TRUE(order.sent);
    EXPECT_EQ(order.name, "Ada!");
}

// Two Rights move the highlight from Send over Edit to Drop, choice 3, which leaves sent false.
TEST_F(FormWithoutMouse, TheKeyboardAloneChoosesAndEveryWindowCloses) {
    // Taken before the run, to show at the end that closing the windows restores the text beneath
    // them.
    const std::string before = screen_text(machine);
    script(machine, {"Ada", f10, right, right, enter, esc});
    const form::Order order = form::run();
    EXPECT_FALSE(order.sent);  // Drop, two to the right of Send
    EXPECT_EQ(kombi::MousePresent, 0);
    EXPECT_FALSE(machine.mouse_cursor_shown());
    EXPECT_EQ(kombi::WinCount, 0);
    EXPECT_EQ(screen_text(machine), before);
}

}  // namespace
