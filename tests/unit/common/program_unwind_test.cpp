// Programs taking each other's place on one stack: what runs, in what order,
// with what state, and what the unwound programs leave behind.
#include "platform/common/program_unwind.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kombi {
namespace {

// What the runs saw, in order: "start NAME", "again NAME", "fresh", and what
// the programs themselves note.
std::vector<std::string> seen;
int runs_of_launcher = 0;

void note_starting(const std::string& name, bool again) {
    seen.push_back((again ? "again " : "start ") + name);
}
void note_fresh() { seen.emplace_back("fresh"); }

// Notes its own end when the stack that holds it unwinds.
struct Frame {
    const char* name;
    ~Frame() { seen.push_back(std::string("unwound ") + name); }
};

void game() {
    const Frame frame{"game"};
    unwind_to_end(3);
}

// Starts the game the first time, ends with 7 the second.
void launcher() {
    const Frame frame{"launcher"};
    if (++runs_of_launcher == 1) unwind_to_start(game, "game");
    unwind_to_end(7);
}

// Comes back once (its stack unwound), then ends with 5.
void comes_back_once() {
    const Frame frame{"program"};
    if (++runs_of_launcher == 1) unwind_to_start_again();
    unwind_to_end(5);
}

class ProgramRunsTest : public ::testing::Test {
protected:
    ProgramRunsTest() {
        seen.clear();
        runs_of_launcher = 0;
    }
};

TEST_F(ProgramRunsTest, AStartedProgramTakesThePlaceOfTheOneThatStartedItOnAFreshState) {
    ProgramRuns runs(note_fresh, note_starting);
    EXPECT_EQ(runs.run(launcher, "launcher"), 3);
    EXPECT_EQ(runs.name(), "game");
    EXPECT_EQ(seen, (std::vector<std::string>{"start launcher", "unwound launcher", "again game", "fresh",
                                              "unwound game"}));
}

TEST_F(ProgramRunsTest, AProgramStartedAgainRunsFromItsBeginningUnderItsName) {
    ProgramRuns runs(note_fresh, note_starting);
    EXPECT_EQ(runs.run(comes_back_once, "program"), 5);
    EXPECT_EQ(runs.name(), "program");
    EXPECT_EQ(runs_of_launcher, 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"start program", "unwound program", "again program", "fresh",
                                              "unwound program"}));
}

// The page runs its program again after it ended: that run is no first one.
TEST_F(ProgramRunsTest, ARunAfterAnEndStartsOnAFreshStateAndWithoutOneTheStateStays) {
    ProgramRuns runs(note_fresh, note_starting);
    EXPECT_EQ(runs.run(game, "game"), 3);
    EXPECT_EQ(runs.run(game, "game"), 3);
    EXPECT_EQ(seen, (std::vector<std::string>{"start game", "unwound game", "again game", "fresh",
                                              "unwound game"}));

    seen.clear();
    runs_of_launcher = 0;
    ProgramRuns without_fresh_state(nullptr, note_starting);
    EXPECT_EQ(without_fresh_state.run(launcher, "launcher"), 3);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"start launcher", "unwound launcher", "again game", "unwound game"}));
}

}  // namespace
}  // namespace kombi
