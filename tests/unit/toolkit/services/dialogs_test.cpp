// The ready questions of kombi/services/dialogs.h: what each answers, and that each box
// holds its title and its texts inside its frame and leaves the screen as it
// found it.
#include "kombi/services/dialogs.h"

#include <gtest/gtest.h>

#include "kombi/interaction/menu.h"
#include "kombi/services/window_helpers.h"
#include "kombi/startup/startup.h"
#include "kombi/testing/fixtures.h"
#include "kombi/testing/keys.h"
#include "kombi/testing/screen_picture.h"
#include "kombi/window/window.h"

namespace kombi {
namespace {

using namespace testing::keys;
using testing::picture_of;

class Dialogs : public testing::StartedRun {
protected:
    Dialogs() { machine.fill_page_with_pattern(); }
    void keys(std::initializer_list<BiosKey> list) {
        for (const BiosKey key : list) machine.script_key(key);
    }
    // The window's frame row holds the title between its two corners.
    void expect_title_inside(std::string_view title) const {
        const std::string top = row_text(machine, WinTop(1), WinLeft(1), WinLeft(1) + WinWidth(1) - 1);
        const std::size_t at = top.find(title);
        ASSERT_NE(at, std::string::npos) << top;
        EXPECT_GT(at, 0u) << top;
        EXPECT_LT(at + title.size(), top.size() - 2) << top;  // the last corner is 3 bytes of UTF-8
    }
};

TEST_F(Dialogs, ChooseGivesTheItemOrNothingAndLeavesTheScreen) {
    const auto before = picture_of(machine);
    keys({down, down, enter});
    EXPECT_EQ(dialogs::choose(5, 10, "[ Wahl ]", {"Eins", "Zwei", "Drei"}), 3);
    keys({esc});
    EXPECT_EQ(dialogs::choose(5, 10, "[ Wahl ]", {"Eins", "Zwei", "Drei"}), 0);
    EXPECT_EQ(picture_of(machine), before);
    EXPECT_EQ(WinCount, 0);
    EXPECT_EQ(menu_width, 14);  // the title, 8, and six more
}

// The bar starts on the item asked for, so that a program can keep it where
// the user last chose; a start outside the list starts on the first.
TEST_F(Dialogs, ChooseStartsOnTheItemAskedFor) {
    const struct {
        int16_t start;
        std::vector<BiosKey> keys;
        int16_t chosen;
    } cases[] = {
        {3, {enter}, 3}, {3, {down, enter}, 1}, {2, {up, enter}, 1}, {0, {enter}, 1}, {4, {enter}, 1}};
    for (const auto& c : cases) {
        for (const BiosKey key : c.keys) machine.script_key(key);
        EXPECT_EQ(dialogs::choose(5, 10, "[ Wahl ]", {"Eins", "Zwei", "Drei"}, c.start), c.chosen) << c.start;
    }
}

// An empty list is answered as a cancel, without a window and without a
// wait (no key is scripted): a caller that indexes items[choice - 1] after
// a choice other than 0 stays inside.
TEST_F(Dialogs, ChooseFromAnEmptyListGivesNothingAndDrawsNothing) {
    const auto before = picture_of(machine);
    EXPECT_EQ(dialogs::choose(5, 10, "[ Wahl ]", {}), 0);
    EXPECT_EQ(picture_of(machine), before);
    EXPECT_EQ(WinCount, 0);
}

TEST_F(Dialogs, ConfirmIsTrueForTheFirstButtonOnly) {
    const struct {
        std::vector<BiosKey> keys;
        bool yes;
    } cases[] = {{{enter}, true}, {{right, enter}, false}, {{esc}, false}, {{left, left, enter}, true}};
    const auto before = picture_of(machine);
    for (const auto& c : cases) {
        for (const BiosKey key : c.keys) machine.script_key(key);
        EXPECT_EQ(dialogs::confirm("[ Frage ]", "Weiter?", " Ja ", " Nein "), c.yes);
    }
    EXPECT_EQ(picture_of(machine), before);
}

// A question whose "Ja" loses something opens on "Nein": a hasty Enter keeps
// what the player has, and Esc still gives the second button.
TEST_F(Dialogs, ConfirmOpeningOnNoTakesNoForAHastyEnter) {
    const struct {
        std::vector<BiosKey> keys;
        bool yes;
    } cases[] = {{{enter}, false}, {{left, enter}, true}, {{esc}, false}, {{right, enter}, true}};
    for (const auto& c : cases) {
        for (const BiosKey key : c.keys) machine.script_key(key);
        EXPECT_EQ(dialogs::confirm("[ Frage ]", "Beenden?", " Ja ", " Nein ", dialogs::Opening::on_no),
                  c.yes);
    }
}

// The question stands in the middle of its line, as a message box centres
// its lines: as many blanks before it as after it, or one more on a side.
TEST_F(Dialogs, ConfirmCentresItsQuestion) {
    for (const std::string_view question :
         {"Noch ein Spiel?", "Ja?", "Eine recht lange Frage an den Spieler?"}) {
        SCOPED_TRACE(question);
        EXPECT_TRUE(
            testing::runs_out_of_input([&] { dialogs::confirm("[ Frage ]", question, " Ja ", " Nein "); }));
        ASSERT_EQ(WinCount, 1);
        const std::string line =
            row_text(machine, WinTop(1) + 1, WinLeft(1) + 1, WinLeft(1) + WinWidth(1) - 2);
        const std::size_t before = line.find(question);
        ASSERT_NE(before, std::string::npos) << line;
        const std::size_t after = line.size() - before - question.size();
        EXPECT_LE(std::max(before, after) - std::min(before, after), 1u) << '"' << line << '"';
        WCLOSEALL();
    }
}

// A title longer than the question and the field still stands between the
// corners; the field stands inside the frame.
TEST_F(Dialogs, AskTextHoldsItsTitleAndFieldInsideTheBox) {
    const std::string_view title = "[ Ein recht langer Titel ]";
    machine.script_text("abc");
    EXPECT_TRUE(testing::runs_out_of_input([&] { dialogs::ask_text(title, "Name?", " Name:", 8); }));
    ASSERT_EQ(WinCount, 1);
    expect_title_inside(title);
    const int field_end = WinLeft(1) + 1 + 6 + 8 - 1;
    EXPECT_LT(field_end, WinLeft(1) + WinWidth(1) - 1);
    WCLOSE();

    const auto before = picture_of(machine);
    machine.script_text("Dora");
    machine.script_key(enter);
    EXPECT_EQ(dialogs::ask_text(title, "Name?", " Name:", 8), "Dora");
    EXPECT_EQ(picture_of(machine), before);
}

// The note stands centred on the middle line, and the box is wide enough
// for it.
TEST_F(Dialogs, AskTextShowsItsNoteOnTheMiddleLine) {
    const std::string_view note = "(Enter alone: nothing)";
    EXPECT_TRUE(testing::runs_out_of_input(
        [&] { dialogs::ask_text("[ T ]", "How many?", " Count: ", 5, "", note); }));
    ASSERT_EQ(WinCount, 1);
    const std::string middle = row_text(machine, WinTop(1) + 2, WinLeft(1) + 1, WinLeft(1) + WinWidth(1) - 2);
    EXPECT_EQ(middle, note) << middle;
}

TEST_F(Dialogs, TellIsWideEnoughForItsTitle) {
    const std::string_view title = "[ Eine lange Nachricht ]";
    EXPECT_TRUE(testing::runs_out_of_input([&] { dialogs::tell(title, {"kurz"}); }));
    ASSERT_EQ(WinCount, 1);
    expect_title_inside(title);
    EXPECT_NE(row_text(machine, WinTop(1) + 1, WinLeft(1), WinLeft(1) + WinWidth(1) - 1).find("kurz"),
              std::string::npos);
}

}  // namespace
}  // namespace kombi
