// The program state, one object a layer: the system's names refer to it, and
// resetting gives back every value a program starts with, whatever a run has
// changed.
#include "kombi/services/program_state.h"

#include <gtest/gtest.h>

#include "kombi/interaction/menu.h"
#include "kombi/services/choice_box.h"
#include "kombi/startup/startup.h"
#include "kombi/testing/fixtures.h"
#include "kombi/testing/keys.h"
#include "kombi/window/mouse.h"
#include "kombi/window/window.h"

namespace kombi {
namespace {

using namespace testing::keys;

class ProgramState : public testing::FreshRun {};

TEST_F(ProgramState, TheSystemsNamesAreTheLayersState) {
    EXPECT_EQ(&TRUE, &startup_state.TRUE);
    EXPECT_EQ(&key_esc, &startup_state.key_esc);
    EXPECT_EQ(&numeric_chars, &startup_state.numeric_chars);
    EXPECT_EQ(&screen_setup_done, &startup_state.screen_setup_done);
    EXPECT_EQ(&WinTop, &window_state.WinTop);
    EXPECT_EQ(&SaveBuf, &window_state.SaveBuf);
    EXPECT_EQ(&WinCount, &window_state.WinCount);
    EXPECT_EQ(&MousePresent, &window_state.MousePresent);
    EXPECT_EQ(&menu_items, &menu_state.menu_items);
    EXPECT_EQ(&menu_choice, &menu_state.menu_choice);
}

// A run that touches every layer: the start-up, a mouse, windows open, a menu
// chosen from. Afterwards every layer is as a fresh program finds it.
TEST_F(ProgramState, AResetGivesBackTheStateOfAProgramJustStarted) {
    STARTUP();
    machine.install_mouse_driver(true);
    MOUSECURSOR(1);
    WOPEN(3, 5, 10, 40, scheme_window, frame_double, shadow_lower_left, zoom_from_center);
    menu_items(1) = "Eins";
    menu_items(2) = "Zwei";
    menu_title = "[ Titel ]";
    menu_count = 2;
    menu_row = 5;
    menu_col = 10;
    menu_width = 20;
    menu_frame = frame_single;
    machine.script_key(down);
    machine.script_key(enter);
    MENU();
    ASSERT_EQ(menu_choice, 2);
    ASSERT_NE(startup_state, StartupState{});
    ASSERT_NE(window_state, WindowState{});
    ASSERT_NE(menu_state, MenuState{});

    reset_program_state();

    EXPECT_EQ(startup_state, StartupState{});
    EXPECT_EQ(window_state, WindowState{});
    EXPECT_EQ(menu_state, MenuState{});
    EXPECT_EQ(TRUE, 0);
    EXPECT_EQ(key_esc, 0);
    EXPECT_TRUE(numeric_chars.empty());
    EXPECT_EQ(WinCount, 0);
    EXPECT_EQ(MousePresent, 0);
    EXPECT_TRUE(menu_items(1).empty());
}

}  // namespace
}  // namespace kombi
