// hello on the PC held in memory: the keys a user types, the screens they see.
#include "hello.h"

#include <gtest/gtest.h>

#include <string>

#include "kombi/memory/screen_dump.h"
#include "kombi/testing/fixtures.h"
#include "kombi/testing/keys.h"
#include "kombi/window/window.h"

namespace {

using namespace kombi::testing::keys;
using kombi::memory::screen_text;
using kombi::testing::runs_out_of_input;

// Every test starts like a fresh run, with a memory machine installed.
class Hello : public kombi::testing::FreshRun {};

// The script ends inside INPUTBOX, so both windows are still open when the screen is read. The
// dump covers rows 4 to 15: the five rows of the first window, two empty ones, then the box from
// row 11. The box is 20 wide: 18 cells for the question, the same as the label's 6 plus the
// field's 12, and 2 for the frame.
TEST_F(Hello, AsksForTheNameInAnInputBoxBelowItsWindow) {
    script(machine, {"Ada"});  // typed, but no Enter yet: the box still waits
    EXPECT_TRUE(runs_out_of_input(hello::run));
    EXPECT_EQ(screen_text(machine, 4, 15),
              "              ╔════════════════════ Hello ═════════════════════╗                \n"
              "              ║                                                ║                \n"
              "              ║         A program on the kombi toolkit         ║                \n"
              "              ║                                                ║                \n"
              "              ╚════════════════════════════════════════════════╝                \n"
              "                                                                                \n"
              "                                                                                \n"
              "                     ┌─── Your name ────┐                                       \n"
              "                     │What is your name?│                                       \n"
              "                     │                  │                                       \n"
              "                     │Name: Ada         │                                       \n"
              "                     └──────────────────┘                                       \n");
}

// Enter ends the input box, and the greeting then waits for a key that the script does not hold.
// Its longest line has 21 characters, so "Hello, Ada!" with 11 gets 5 spaces on either side.
TEST_F(Hello, GreetsTheNameInAMessageBoxThatStandsOnItsWindow) {
    script(machine, {"Ada", enter});
    EXPECT_TRUE(runs_out_of_input(hello::run));
    EXPECT_EQ(screen_text(machine, 11, 14),
              "                        ┌───── Greeting ──────┐                                 \n"
              "                        │     Hello, Ada!     │                                 \n"
              "                        │Press any key to end.│                                 \n"
              "                        └─────────────────────┘                                 \n");
    // The program's own window and the message box; the input box has already closed.
    EXPECT_EQ(kombi::WinCount, 2);
}

TEST_F(Hello, AnEmptyNameIsGreetedAsAStranger) {
    script(machine, {enter});
    EXPECT_TRUE(runs_out_of_input(hello::run));
    // Row 12 is the first text line of the box. The 16 characters leave 5 of the 21 cells free, 2
    // before and 3 after.
    EXPECT_NE(screen_text(machine, 12, 12).find("│  Hello, stranger!   │"), std::string::npos);
}

TEST_F(Hello, AKeyEndsItWithEveryWindowClosedAndTheScreenAsBefore) {
    const std::string before = screen_text(machine);
    script(machine, {"Ada", enter, esc});
    // Called directly, since Esc answers the message box and run() returns by itself.
    hello::run();
    EXPECT_EQ(kombi::WinCount, 0);
    EXPECT_EQ(screen_text(machine), before);
}

}  // namespace
