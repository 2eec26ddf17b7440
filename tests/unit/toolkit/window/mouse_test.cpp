#include "kombi/window/mouse.h"

#include <gtest/gtest.h>

#include <vector>

#include "kombi/base/the_machine.h"
#include "kombi/testing/fixtures.h"

namespace kombi {

// GoogleTest finds this overload by argument-dependent lookup, so it stands in kombi and not in
// the testing namespace below. It lets a failed comparison print registers as numbers.
inline void PrintTo(const MouseRegisters& r, std::ostream* out) {
    *out << "{" << r.ax << ", " << r.bx << ", " << r.cx << ", " << r.dx << "}";
}

namespace testing {
namespace {

using MouseTest = FreshRun;

// AX carries the function number and the other registers are zero. Comparing with these constants
// thus also checks that nothing stray is sent in BX, CX or DX.
constexpr MouseRegisters reset{0, 0, 0, 0};
constexpr MouseRegisters get_position{3, 0, 0, 0};
constexpr MouseRegisters show{1, 0, 0, 0};
constexpr MouseRegisters hide{2, 0, 0, 0};

// Two reads are the least that can show the difference: the second one repeats the reset only if
// the first found no mouse.
void read_pointer_twice() {
    int16_t horiz = 0, vert = 0, buttons = 0;
    MOUSEPOS(horiz, vert, buttons, 1);
    MOUSEPOS(horiz, vert, buttons, 1);
}

// Until a mouse is found every request is preceded by a reset; once found,
// never again. The request itself goes out either way.
TEST_F(MouseTest, TheResetIsRepeatedUntilAMouseIsFound) {
    const struct {
        const char* driver;
        bool installed, mouse_found;
        std::vector<MouseRegisters> requests;
        int16_t present;
    } cases[] = {
        {"no driver", false, false, {reset, get_position, reset, get_position}, 0},
        {"driver without mouse", true, false, {reset, get_position, reset, get_position}, 0},
        {"driver with mouse", true, true, {reset, get_position, get_position}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver);
        memory::MemoryMachine fresh;
        install_machine(fresh);
        // The flag is global and outlives a machine, so each case has to start from "not found" by
        // itself.
        MousePresent = 0;
        if (c.installed) fresh.install_mouse_driver(c.mouse_found);
        read_pointer_twice();
        EXPECT_EQ(fresh.mouse_requests(), c.requests);
        EXPECT_EQ(MousePresent, c.present);
    }
    // The last fresh machine is gone when the loop ends, so the fixture's own must be installed
    // again before anything else reaches for the machine.
    install_machine(machine);
}

TEST_F(MouseTest, MousecallHandsBackAllFourReturnedRegisters) {
    machine.install_mouse_driver(true);

    // The reset's reply: AX -1 (a mouse), BX the number of buttons.
    int16_t func = 0, b = 7, c = 8, d = 9;
    MOUSECALL(func, b, c, d);
    EXPECT_EQ(func, -1);
    EXPECT_EQ(b, 3);

    machine.set_mouse(1, 96, 48);
    func = 3, b = 7, c = 8, d = 9;
    MOUSECALL(func, b, c, d);
    EXPECT_EQ(func, 3);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 96);
    EXPECT_EQ(d, 48);
    // The caller's b, c and d travel to the driver as they were.
    EXPECT_EQ(machine.mouse_requests().back(), (MouseRegisters{3, 7, 8, 9}));
}

TEST_F(MouseTest, UnitOneGivesTheCellUnderThePointerCountedFromOne) {
    machine.install_mouse_driver(true);
    int16_t func = 0, bx = 0, cx = 0, dx = 0;
    MOUSECALL(func, bx, cx, dx);  // the reset, which puts the pointer in the middle
    const struct {
        int16_t x, y, col, row;
    } cases[] = {{0, 0, 1, 1}, {7, 7, 1, 1}, {8, 15, 2, 2}, {639, 199, 80, 25}, {320, 96, 41, 13}};
    for (const auto& c : cases) {
        machine.set_mouse(0, c.x, c.y);  // released, then pressed anew
        machine.set_mouse(2, c.x, c.y);
        int16_t horiz = 0, vert = 0, buttons = 0;
        MOUSEPOS(horiz, vert, buttons, 1);
        EXPECT_EQ(horiz, c.col) << "x " << c.x;
        EXPECT_EQ(vert, c.row) << "y " << c.y;
        EXPECT_EQ(buttons, 2);
    }
}

TEST_F(MouseTest, UnitZeroGivesDriverPointsAndOtherUnitsKeepTheCallersValues) {
    machine.install_mouse_driver(true);
    int16_t func = 0, b = 0, c = 0, d = 0;
    MOUSECALL(func, b, c, d);       // the reset
    machine.set_mouse(3, 333, 77);  // points of the cell at row 10, column 42
    int16_t horiz = -5, vert = -6, buttons = -7;
    MOUSEPOS(horiz, vert, buttons, 0);
    EXPECT_EQ(horiz, 328);
    EXPECT_EQ(vert, 72);
    EXPECT_EQ(buttons, 3);

    for (int16_t unit : std::initializer_list<int16_t>{2, -1}) {
        horiz = -5, vert = -6, buttons = -7;
        const auto before = machine.mouse_requests().size();
        MOUSEPOS(horiz, vert, buttons, unit);
        EXPECT_EQ(horiz, -5) << "unit " << unit;
        EXPECT_EQ(vert, -6) << "unit " << unit;
        EXPECT_EQ(buttons, -7) << "unit " << unit;
        EXPECT_EQ(machine.mouse_requests().size(), before + 1) << "the driver is asked all the same";
    }
}

// Once asked for, the wheel's steps come with read_mouse, each once; MOUSEPOS
// (and so the menu and the choice box) sees the buttons alone.
TEST_F(MouseTest, TheWheelComesWithReadMouseAndIsNoButtonForMousepos) {
    EXPECT_FALSE(ask_for_wheel()) << "no driver, no wheel";
    machine.install_mouse_driver(true);
    EXPECT_TRUE(ask_for_wheel());
    machine.set_mouse(1, 80, 16, 2);
    const MouseReading first = read_mouse();
    EXPECT_EQ((std::vector<int16_t>{first.col, first.row, first.buttons, first.wheel}),
              (std::vector<int16_t>{11, 3, 1, 2}));
    EXPECT_EQ(read_mouse().wheel, 0) << "each step once";
    machine.set_mouse(1, 80, 16, -3);
    EXPECT_EQ(read_mouse().wheel, -3);

    int16_t horiz = 0, vert = 0, buttons = 0;
    for (int16_t unit : std::initializer_list<int16_t>{0, 1}) {
        machine.set_mouse(0, 80, 16);  // released, then pressed anew as the wheel turns
        machine.set_mouse(2, 80, 16, static_cast<int16_t>(unit == 0 ? -1 : 1));
        MOUSEPOS(horiz, vert, buttons, unit);
        EXPECT_EQ(buttons, 2) << "unit " << unit;
    }
}

TEST_F(MouseTest, MousecursorSetsTheFlagAndAsksTheDriverEvenWithoutAMouse) {
    // Any nonzero argument counts as on, and the flag is stored as -1 and not as the argument: 5
    // gives -1.
    const struct {
        int16_t on;
        int16_t visible;
        MouseRegisters request;
    } cases[] = {{5, -1, show}, {0, 0, hide}, {1, -1, show}, {-1, -1, show}};
    for (const auto& c : cases) {
        MOUSECURSOR(c.on);
        EXPECT_EQ(MouseVisible, c.visible) << "on " << c.on;
        EXPECT_EQ(machine.mouse_requests().back(), c.request) << "on " << c.on;
    }
    EXPECT_EQ(MousePresent, 0);
    // No driver answered, so each call began with its own reset.
    EXPECT_EQ(machine.mouse_requests().size(), 8u);
}

TEST_F(MouseTest, TheDriverShowsTheCursorThatMousecursorSwitchesOn) {
    machine.install_mouse_driver(true);
    MOUSECURSOR(1);
    EXPECT_TRUE(machine.mouse_cursor_shown());
    MOUSECURSOR(0);
    EXPECT_FALSE(machine.mouse_cursor_shown());
    // The single reset belongs to the first call. It found the mouse, so the second call sends
    // only its hide request.
    EXPECT_EQ(machine.mouse_requests(), (std::vector<MouseRegisters>{reset, show, hide}));
}

}  // namespace
}  // namespace testing
}  // namespace kombi
