// The help key: F1 runs the program's handler in every wait, the wait going
// on for the next key; without a handler F1 is a key like any other, and so
// it is in the handler's own waits.
#include "kombi/interaction/help_key.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kombi/base/bios_keys.h"
#include "kombi/interaction/input_wait.h"
#include "kombi/services/window_helpers.h"
#include "kombi/startup/startup.h"
#include "kombi/testing/fixtures.h"
#include "kombi/window/mouse.h"

namespace kombi {
namespace {

using namespace bios_keys;

// What the handler saw: one entry a run, the key its own wait got.
std::vector<int16_t> handled;

void handler() {
    std::string text;
    int16_t code = 0, special = 0, mode = wait_keyboard;
    WAITINPUT(text, code, special, mode);
    handled.push_back(code);
}

class HelpKey : public testing::StartedRun {
protected:
    HelpKey() { handled.clear(); }
    int16_t wait(int16_t mode) {
        std::string text;
        int16_t code = 0, special = 0;
        WAITINPUT(text, code, special, mode);
        return code;
    }
};

TEST_F(HelpKey, F1RunsTheHandlerAndTheWaitGoesOnInEveryWait) {
    machine.install_mouse_driver(true);  // found by the first driver request
    int16_t col = 0, row = 0, buttons = 0;
    MOUSEPOS(col, row, buttons, 1);
    ASSERT_EQ(MousePresent, TRUE);
    set_help_key(handler);
    for (const int16_t mode : {wait_keyboard, wait_any_button}) {
        handled.clear();
        // F1, then F1 again inside the handler (its own wait takes it), then a key.
        machine.script_key(f1);
        machine.script_key(f1);
        machine.script_key(BiosKey::character('x'));
        EXPECT_EQ(wait(mode), 'x') << mode;
        EXPECT_EQ(handled, std::vector<int16_t>{f1.code}) << mode;
    }
    handled.clear();
    machine.script_key(f1);
    machine.script_key(esc);
    machine.script_key(BiosKey::character('y'));
    WAITKEY();  // F1 is no key for it: it took y
    EXPECT_EQ(handled, std::vector<int16_t>{esc.code});
    EXPECT_EQ(machine.keys_in_buffer(), 0u);
    EXPECT_TRUE(testing::runs_out_of_input([] { WAITKEY(); }));

    set_help_key(nullptr);
    machine.script_key(f1);
    EXPECT_EQ(wait(wait_keyboard), f1.code);
    EXPECT_EQ(handled.size(), 1u);
}

}  // namespace
}  // namespace kombi
