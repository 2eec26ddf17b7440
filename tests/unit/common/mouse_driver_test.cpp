// The mouse driver's requests, as a program makes them.
#include "platform/common/mouse_driver.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace kombi {
namespace {

MouseRegisters call(MouseDriver& driver, int16_t function, int16_t bx = 0, int16_t cx = 0, int16_t dx = 0) {
    return driver.request({function, bx, cx, dx});
}

TEST(MouseDriver, ResetReportsAMouseWithThreeButtonsAndAsksForReporting) {
    MouseDriver driver(true);
    EXPECT_FALSE(driver.reporting_wanted());
    EXPECT_EQ(call(driver, 0), (MouseRegisters{-1, 3, 0, 0}));
    EXPECT_TRUE(driver.reporting_wanted());
}

TEST(MouseDriver, WithoutATerminalMouseResetReportsNoneAndAsksForNothing) {
    MouseDriver driver(false);
    EXPECT_EQ(call(driver, 0).ax, 0);
    EXPECT_FALSE(driver.reporting_wanted());
}

// Position in driver points: 8 per cell, counted from 0.
TEST(MouseDriver, PositionIsInPointsOfTheCellUnderThePointer) {
    struct Case {
        MouseReport report;
        MouseRegisters expected;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {{0, 1, 1}, {3, 0, 0, 0}},      {{1, 2, 2}, {3, 1, 8, 8}},        {{2, 80, 25}, {3, 2, 632, 192}},
        {{4, 41, 13}, {3, 4, 320, 96}}, {{3, 200, 99}, {3, 3, 632, 192}},  // a larger terminal: kept on the
                                                                           // screen
        {{5, 0, -4}, {3, 5, 0, 0}},
    };
    // clang-format on
    MouseDriver driver(true);
    call(driver, 0);
    for (const Case& c : cases) {
        driver.report(c.report);
        EXPECT_EQ(call(driver, 3), c.expected) << "col " << c.report.col << " row " << c.report.row;
        driver.time_slice_released();  // one wait that goes on polling
    }
}

// Buttons as the waits see them. A script of steps: "r2" the terminal reports
// button state 2, "p2" a poll of the buttons must report 2, "y" the program
// gives the machine its turn (its wait goes on). A poll after a poll that saw
// buttons, with no turn between, belongs to a new wait.
TEST(MouseDriver, EveryPressIsSeenOnceByTheWaitRunningWhenItHappens) {
    struct Case {
        const char* name;
        const char* steps;
    };
    const std::vector<Case> cases = {
        {"press and release in one read: the next poll sees the press, once", "r2 r0 p2 y p0"},
        {"press and release in one read between two waits", "r1 p1 r0 r2 r0 p2 y p0"},
        {"the right click that chose in a menu does not answer the next box", "r2 p2 p0 y p0 y p0"},
        {"the held button counts again once released and pressed anew", "r2 p2 p0 y r0 p0 y r2 p2"},
        {"released and pressed again before the next wait: a new press", "r2 p2 r0 r2 p2"},
        {"held while the wait goes on: every poll sees it (the bar follows)", "r1 p1 y p1 y p1"},
        {"held while a wait for another button goes on", "r2 p2 y p2 y r0 p0"},
        {"a second button pressed while the first one is taken", "r2 p2 p0 y r3 p1"},
        {"nothing held: polls see nothing, with or without turns", "p0 p0 y p0"},
    };
    for (const Case& c : cases) {
        MouseDriver driver(true);
        call(driver, 0);
        std::istringstream steps(c.steps);
        std::string step;
        int index = 0;
        while (steps >> step) {
            ++index;
            const auto value = static_cast<int16_t>(step.size() > 1 ? std::stoi(step.substr(1)) : 0);
            if (step[0] == 'r') driver.report({value, 10, 5});
            if (step[0] == 'y') driver.time_slice_released();
            if (step[0] == 'p') {
                EXPECT_EQ(call(driver, 3).bx, value) << c.name << ", step " << index << " " << step;
            }
        }
    }
}

// The wheel as function 3 gives it in BH. A script of steps: "a" asks for the
// wheel (function 11h), "0" resets, "w-2" the terminal reports two steps up,
// "r1" it reports button state 1, "p<bx>" a poll must give BX (BH the steps
// since the last poll, BL the buttons), with a turn after each poll.
TEST(MouseDriver, FunctionThreeCountsTheWheelStepsOnceAskedFor) {
    struct Case {
        const char* name;
        const char* steps;
    };
    const std::vector<Case> cases = {
        {"a program that never asked sees no wheel", "w1 p0 w-1 r1 p1"},
        {"steps down add up, a poll takes them", "a w1 w2 p768 p0"},
        {"a step up is -1 in BH", "a w-1 p-256"},
        {"up and down cancel", "a w2 w-2 p0"},
        {"the buttons stay in BL", "a r1 w1 p257 w-1 p-255"},
        {"a step is no press and no release", "a r2 p2 w1 p258 r0 p0"},
        {"held at 127 down", "a w100 w100 p32512"},
        {"held at -128 up", "a w-100 w-100 p-32768"},
        {"steps before the asking count not", "w3 a p0"},
        {"a reset clears the count and forgets the asking", "a w2 0 p0 w1 p0 a w1 p256"},
    };
    for (const Case& c : cases) {
        MouseDriver driver(true);
        call(driver, 0);
        std::istringstream steps(c.steps);
        std::string step;
        int16_t held = 0;
        while (steps >> step) {
            const auto value = static_cast<int16_t>(step.size() > 1 ? std::stoi(step.substr(1)) : 0);
            if (step == "a") {
                EXPECT_EQ(call(driver, 0x11), (MouseRegisters{0x574D, 0, 1, 0})) << c.name;
            }
            if (step == "0") call(driver, 0);
            if (step[0] == 'r') held = value;
            if (step[0] == 'r' || step[0] == 'w')
                driver.report({held, 10, 5, step[0] == 'w' ? value : int16_t{0}});
            if (step[0] == 'p') {
                EXPECT_EQ(call(driver, 3).bx, value) << c.name << ", step " << step;
                driver.time_slice_released();
            }
        }
    }
}

TEST(MouseDriver, WithoutAMouseTheWheelQuestionGetsNoAnswer) {
    MouseDriver driver(false);
    EXPECT_EQ(call(driver, 0x11, 1, 2, 3), (MouseRegisters{0x11, 1, 2, 3}));
}

TEST(MouseDriver, ResetPutsThePointerInTheMiddleWithTheCursorHidden) {
    MouseDriver driver(true);
    call(driver, 0);
    driver.report({0, 5, 5});
    call(driver, 1);
    call(driver, 0);
    EXPECT_EQ(call(driver, 3), (MouseRegisters{3, 0, 320, 96}));
    EXPECT_FALSE(driver.cursor_cell());
}

// Show counts up to "shown" and no further; every hide needs its show.
TEST(MouseDriver, ShowAndHideCountLikeARealDriver) {
    struct Case {
        std::vector<int16_t> calls;
        bool shown;
    };
    const std::vector<Case> cases = {
        {{}, false},       {{1}, true},
        {{1, 2}, false},   {{1, 1, 2}, false},  // a second show does not count past shown
        {{2, 1}, false},                        // hidden twice: one show is not enough
        {{2, 1, 1}, true}, {{1, 2, 2, 1, 1}, true},
    };
    for (const Case& c : cases) {
        MouseDriver driver(true);
        call(driver, 0);
        driver.report({0, 7, 3});
        for (int16_t function : c.calls) call(driver, function);
        const auto cell = driver.cursor_cell();
        ASSERT_EQ(cell.has_value(), c.shown) << ::testing::PrintToString(c.calls);
        if (cell) {
            EXPECT_EQ(*cell, (pc::CellPosition{3, 7}));
        }
    }
}

TEST(MouseDriver, UnknownFunctionsHandTheRegistersBack) {
    MouseDriver driver(true);
    call(driver, 0);
    for (int16_t function : std::initializer_list<int16_t>{9, 0x55, -1})
        EXPECT_EQ(call(driver, function, 11, 22, 33), (MouseRegisters{function, 11, 22, 33}));
}

// Before any reset the driver answers as loaded: pointer in the middle,
// nothing held, cursor hidden; and nothing turns the terminal's reporting on.
TEST(MouseDriver, RequestsBeforeAResetAnswerFromTheDriversStartState) {
    MouseDriver driver(true);
    EXPECT_EQ(call(driver, 3), (MouseRegisters{3, 0, 320, 96}));
    call(driver, 1);
    EXPECT_TRUE(driver.cursor_cell());
    EXPECT_FALSE(driver.reporting_wanted());
}

}  // namespace
}  // namespace kombi
