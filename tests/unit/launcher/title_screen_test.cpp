// The title screen, cell by cell, on a colour and on a monochrome display.
#include "app/title_screen.h"

#include <gtest/gtest.h>

#include "kombi/memory/screen_dump.h"
#include "kombi/services/program_state.h"
#include "kombi/startup/startup.h"
#include "kombi/testing/fixtures.h"
#include "tests/unit/launcher/expected_screen.h"

namespace {

class TitleScreen : public kombi::testing::FreshRun {};

TEST_F(TitleScreen, CoversTheWholeScreenAndOnlyTheTitleBarDependsOnTheDisplay) {
    const struct {
        const char* display;
        uint16_t equipment_word;
        uint8_t bright;
    } displays[] = {{"color", 0x0020, 0x0F}, {"monochrome", 0x0030, 0x0A}};
    for (const auto& d : displays) {
        SCOPED_TRACE(d.display);
        // Both displays share one test and one machine, so the program state left by the color
        // pass is reset before the monochrome one. The equipment word then has to be set before
        // STARTUP, and STARTUP has to run before TITLESCREEN.
        kombi::reset_program_state();
        machine.set_equipment_word(d.equipment_word);
        // A cell that the title screen fails to write keeps its pattern and shows up as a
        // difference below.
        machine.fill_page_with_pattern();  // what the screen showed before
        kombi::STARTUP();
        kombi::TITLESCREEN();
        const kombi::testing::ExpectedScreen expected = kombi::testing::title_screen(d.bright);
        EXPECT_EQ(kombi::memory::screen_text(machine), expected.text_dump());
        EXPECT_EQ(kombi::memory::attribute_map(machine), expected.attribute_dump());
    }
    EXPECT_TRUE(machine.cursor_calls().empty());
}

}  // namespace
