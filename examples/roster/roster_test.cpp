// roster on the PC held in memory: each of its services on the keys a user
// types, and the list it shows afterwards.
#include "roster.h"

#include <gtest/gtest.h>

#include <string>

#include "kombi/memory/screen_dump.h"
#include "kombi/testing/fixtures.h"
#include "kombi/testing/keys.h"

namespace {

using namespace kombi::testing::keys;
using kombi::memory::row_text;
using kombi::memory::screen_text;
using kombi::testing::runs_out_of_input;

class Roster : public kombi::testing::FreshRun {
protected:
    // The list's rows inside its window, as they show once the keys are done.
    std::string list_after(const KeyList& keys) {
        script(machine, keys);
        // run() returns only through the menu's default case, so a script without End must stop
        // for want of keys, with the list and any open dialog still on the screen.
        EXPECT_TRUE(runs_out_of_input(roster::run));
        std::string rows;
        for (int row = 3; row <= 6; ++row) rows += row_text(machine, row, 5, 40) + "\n";
        return rows;
    }
    bool shows(const std::string& text) const { return screen_text(machine).find(text) != std::string::npos; }
};

TEST_F(Roster, ShowsItsNamesAndItsMenu) {
    EXPECT_EQ(list_after({}),
              " mira                  0761 22 41   \n"
              " Ole                                \n"
              " jana                  030 88 10    \n"
              "                                    \n");
    EXPECT_TRUE(shows("3 names"));
    EXPECT_TRUE(shows("Delete a name"));
}

TEST_F(Roster, AddsANameFromTheFormAndRefusesOneTwice) {
    // The first Enter opens the form. The x is not among the characters the phone field allows, so
    // 07x1 leaves 071.
    EXPECT_EQ(list_after({enter, "Kai", tab, "07x1", enter}),
              " mira                  0761 22 41   \n"
              " Ole                                \n"
              " jana                  030 88 10    \n"
              " Kai                   071          \n");
    EXPECT_TRUE(shows("4 names"));
}

TEST_F(Roster, RefusesANameTwiceAndKeepsTheFormOpen) {
    // Enter after the name moves on to the phone field; the last one submits the form, and the
    // check turns the duplicate down.
    list_after({enter, "Ole", enter, enter});
    EXPECT_TRUE(shows("That name is on the list already."));
    EXPECT_TRUE(shows("Add a name"));
}

TEST_F(Roster, DeletesTheNameChosenAfterAskingFirst) {
    // The letter o moves the bar to Ole, the next Enter chooses it and the last one answers Yes.
    EXPECT_EQ(list_after({down, enter, "o", enter, enter}),
              " mira                  0761 22 41   \n"
              " jana                  030 88 10    \n"
              "                                    \n"
              "                                    \n");
}

// Without asking: the option unticked first.
TEST_F(Roster, DeletesAtOnceWithoutTheOption) {
    // The menu bar stays on Options, so one up reaches Delete a name. The next Enter opens the
    // list and the last picks mira, with no key left over for a question.
    EXPECT_EQ(list_after({down, down, enter, " ", enter, up, enter, enter}),
              " Ole                                \n"
              " jana                  030 88 10    \n"
              "                                    \n"
              "                                    \n");
}

TEST_F(Roster, OptionsOrderAndTidyChangeHowTheListShows) {
    // Each down in the menu counts from the item used before. Tidying affects the order too:
    // without it, Ole would come ahead of jana and mira.
    EXPECT_EQ(list_after({down, down, enter, down, " ", enter,  // no phone numbers
                          down, enter, down, " ", enter,        // A to Z
                          down, enter}),                        // tidy up
              " Jana                               \n"
              " Mira                               \n"
              " Ole                                \n"
              "                                    \n");
}

TEST_F(Roster, ShowsTheHelpAndEnds) {
    // Up from the first item wraps to End, and once more reaches Help.
    script(machine, {up, up, enter});
    EXPECT_TRUE(runs_out_of_input(roster::run));
    EXPECT_TRUE(shows("Help"));
    EXPECT_TRUE(shows("Roster keeps a list of names."));
}

TEST_F(Roster, EndLeavesTheScreenAsItWas) {
    // With a pattern on the page rather than blanks, cells left unrestored show up in the
    // comparison.
    machine.fill_page_with_pattern();
    const std::string before = screen_text(machine);
    script(machine, {up, enter});
    roster::run();
    EXPECT_EQ(screen_text(machine), before);
}

}  // namespace
