// The form: its fields and labels, the keys and clicks between the fields,
// each field's own characters and width, and the check of the whole form
// that keeps it open with the fault shown.
#include "kombi/services/form.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kombi/memory/screen_dump.h"
#include "kombi/services/window_helpers.h"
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
using Texts = std::vector<std::string>;

// Rows 4 to 8 and columns 10 to 39, frame included. The three inner rows, 5 to 7, hold one field
// each; the attribute checks and the mouse clicks below count on these numbers.
constexpr BoxArea area{4, 10, 5, 30};

class Form : public testing::StartedRun {
protected:
    Form() { machine.fill_page_with_pattern(); }
    // The tests all fill this one form, so its widths and start texts decide the cells and answers
    // expected below: Age takes up to three digits, Town opens with Bern. A cancelled form gives
    // nullopt, which is not the same as a form closed with empty texts.
    std::optional<Texts> fill(FormCheck check = {}) {
        return fill_form(" Player ", {{"Name:", 12}, {"Age:", 3, "0123456789"}, {"Town:", 10, "", "Bern"}},
                         area, check);
    }
};

TEST_F(Form, ShowsTheLabelsAndTheFieldsInOneBox) {
    // With no key scripted the input runs out at once, which leaves the box open for its cells to
    // be read.
    ASSERT_TRUE(runs_out_of_input([&] { fill(); }));
    std::string shown;
    for (int row = 4; row <= 8; ++row) shown += row_text(machine, row, 10, 39) + "\n";
    EXPECT_EQ(shown,
              "╔═════════ Player ═══════════╗\n"
              "║ Name:                      ║\n"
              "║ Age:                       ║\n"
              "║ Town: Bern                 ║\n"
              "╚════════════════════════════╝\n");
    // The fields in scheme_text, as wide as each is, the labels in the box's.
    EXPECT_EQ(machine.attr_at(5, 17), scheme_window);
    // The fields line up at column 18, one blank after the longest label. Name has 12 cells, 18 to
    // 29, so 30 is the box again; Age has 3, 18 to 20.
    EXPECT_EQ(machine.attr_at(5, 18), scheme_text);
    EXPECT_EQ(machine.attr_at(5, 29), scheme_text);
    EXPECT_EQ(machine.attr_at(5, 30), scheme_window);
    EXPECT_EQ(machine.attr_at(6, 20), scheme_text);
    EXPECT_EQ(machine.attr_at(6, 21), scheme_window);
}

TEST_F(Form, KeysMoveBetweenTheFieldsAndEnterInTheLastCloses) {
    // Town already holds Bern, hence the End before "au". In the width case Age is full after 123,
    // so the 4 replaces the 3 and the 5 replaces the 4, which gives 125.
    const struct {
        const char* name;
        KeyList keys;
        std::optional<Texts> texts;
    } cases[] = {
        {"Enter, Enter, Enter", {"Ada", enter, "36", enter, enter}, Texts{"Ada", "36", "Bern"}},
        {"Tab and down go on", {"Ada", tab, "36", down, end, "au", enter}, Texts{"Ada", "36", "Bernau"}},
        {"Tab from the last to the first", {tab, tab, tab, "Bo", tab, tab, enter}, Texts{"Bo", "", "Bern"}},
        {"Shift+Tab from the first to the last", {back_tab, ctrl_c, "Genf", enter}, Texts{"", "", "Genf"}},
        {"up goes back", {enter, "7", up, "Eve", enter, enter, enter}, Texts{"Eve", "7", "Bern"}},
        {"a digits field refuses letters", {enter, "4x2", enter, enter}, Texts{"", "42", "Bern"}},
        {"a field holds its width, the last cell overwritten",
         {enter, "12345", enter, enter},
         Texts{"", "125", "Bern"}},
        {"Esc cancels", {"Ada", tab, "36", esc}, std::nullopt},
    };
    const auto before = picture_of(machine);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script(machine, c.keys);
        EXPECT_EQ(fill(), c.texts);
        EXPECT_EQ(picture_of(machine), before);
        EXPECT_EQ(WinCount, 0);
    }
}

// The check sees every text; while it finds a fault the form stays open,
// the fault in a message box over it, then on the field the fault names.
TEST_F(Form, TheCheckKeepsTheFormOpenWithTheFaultShown) {
    int checks = 0;
    const auto needs_a_name = [&](std::span<const std::string> texts) -> FormFault {
        ++checks;
        if (texts[0].empty()) return {"A player needs a name.", 0};
        return {};
    };
    // Name stays empty, so the Enter in Town brings up the fault. No key is left to answer it: the
    // form and the message box both stay open, two windows.
    script(machine, {enter, "9", enter, enter});
    ASSERT_TRUE(runs_out_of_input([&] { fill(needs_a_name); }));
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(WinCount, 2);
    EXPECT_NE(memory::screen_text(machine).find("A player needs a name."), std::string::npos);
    WCLOSEALL();

    // The space answers the message box. Ada then lands in Name, the field 0 of the fault, and
    // three Enters go through Age and Town to close.
    script(machine, {enter, "9", enter, enter, " ", "Ada", enter, enter, enter});
    EXPECT_EQ(fill(needs_a_name), (Texts{"Ada", "9", "Bern"}));
    // One check from the first fill and two from the second, refused without a name and passed
    // with Ada.
    EXPECT_EQ(checks, 3);
}

TEST_F(Form, TheMouseGoesToAFieldAndARightClickCloses) {
    machine.install_mouse_driver(true);
    int16_t c = 0, r = 0, b = 0;
    MOUSEPOS(c, r, b, 1);
    ASSERT_EQ(MousePresent, TRUE);
    machine.script_mouse(button_left, 7, 20);  // the town
    machine.script_mouse(button_none, 7, 20);
    script(machine, {end, "au"});
    machine.script_mouse(button_right, 20, 60);
    EXPECT_EQ(fill(), (Texts{"", "", "Bernau"}));

    // The fill before ended with the right button down, so a release comes first and both buttons
    // count as a new press.
    machine.script_mouse(button_none, 1, 1);
    machine.script_mouse(button_both, 5, 20);
    EXPECT_EQ(fill(), std::nullopt);
}

}  // namespace
}  // namespace kombi
