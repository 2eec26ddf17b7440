// What the machine makes of the environment it runs in.
#include "platform/terminal/terminal_profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/terminal_guard.h"

namespace kombi::terminal {
namespace {

// A whole name such as vt100 counts, alone or followed by a hyphen and more: vt100-am lacks colour
// while vt100ish does not. For xterm and linux it is the suffix, -mono or -m, that takes the
// colour away. An empty TERM is taken as colourless.
TEST(TerminalProfile, ColourlessTerminalsByName) {
    struct Case {
        std::string term;
        bool colourless;
    };
    const std::vector<Case> cases = {
        {"", true},
        {"dumb", true},
        {"vt100", true},
        {"vt220", true},
        {"vt100-am", true},
        {"vt220-8bit", true},
        {"xterm-mono", true},
        {"linux-m", true},
        {"xterm-256color", false},
        {"xterm", false},
        {"linux", false},
        {"screen", false},
        {"tmux-256color", false},
        {"vt100ish", false},
        {"rxvt-unicode-256color", false},
    };
    for (const Case& c : cases) EXPECT_EQ(terminal_lacks_colour(c.term), c.colourless) << "TERM=" << c.term;
}

TEST(TerminalProfile, DisplayTypeAndWhatThePresenterMayUse) {
    // The four flags are expected independently of each other. Erasing goes by the terminal and
    // not by colour: xterm-256color with NO_COLOR set is monochrome yet keeps erase, while vt220
    // has neither colour nor erase.
    struct Case {
        Environment env;
        bool monochrome, true_color, erase, repeat;
    };
    // The inner braces fill Environment by position, so the strings must stay in the order given
    // below. COLORTERM counts only as truecolor or 24bit, "yes" changes nothing, and NO_COLOR "1"
    // beats truecolor: that row expects monochrome true and true_color false. Repeat is expected
    // in a single row, where TERM is xterm-256color, XTERM_VERSION is set and VTE_VERSION is
    // empty.
    const std::vector<Case> cases = {
        // TERM, COLORTERM, NO_COLOR, VTE_VERSION, XTERM_VERSION
        {{"xterm-256color", "", "", "", ""}, false, false, true, false},
        {{"xterm-256color", "truecolor", "", "", ""}, false, true, true, false},
        {{"xterm-256color", "24bit", "", "", ""}, false, true, true, false},
        {{"xterm-256color", "yes", "", "", ""}, false, false, true, false},
        {{"xterm-256color", "truecolor", "1", "", ""}, true, false, true, false},
        {{"xterm-256color", "", "", "", "XTerm(390)"}, false, false, true, true},
        // XTERM_VERSION inherited by tmux, screen or a VTE terminal started in an xterm
        {{"tmux-256color", "", "", "", "XTerm(390)"}, false, false, true, false},
        {{"screen-256color", "", "", "", "XTerm(390)"}, false, false, true, false},
        {{"xterm-256color", "", "", "7600", "XTerm(390)"}, false, false, true, false},
        {{"xterm-256color", "truecolor", "", "7600", ""}, false, true, true, false},
        {{"tmux-256color", "", "", "", ""}, false, false, true, false},
        {{"screen", "", "", "", ""}, false, false, true, false},
        {{"linux", "", "", "", ""}, false, false, true, false},
        {{"vt220", "", "", "", ""}, true, false, false, false},
        {{"", "", "", "", ""}, true, false, false, false},
        {{"xterm", "", "", "", ""}, false, false, true, false},
    };
    for (const Case& c : cases) {
        const TerminalProfile profile = profile_from_environment(c.env);
        const std::string where = "TERM=" + c.env.term + " COLORTERM=" + c.env.colorterm +
                                  " NO_COLOR=" + c.env.no_color + " XTERM_VERSION=" + c.env.xterm_version;
        // The display type is held twice, in the profile and in its capabilities, and both must
        // agree with the row.
        EXPECT_EQ(profile.monochrome, c.monochrome) << where;
        EXPECT_EQ(profile.capabilities.monochrome, c.monochrome) << where;
        EXPECT_EQ(profile.capabilities.true_color, c.true_color) << where;
        EXPECT_EQ(profile.capabilities.erase_characters, c.erase) << where;
        EXPECT_EQ(profile.capabilities.repeat_character, c.repeat) << where;
        // xterm itself, the one terminal trusted with REP, is asked for Alt as an Esc prefix too.
        EXPECT_EQ(profile.alt_prefix_mode, c.repeat) << where;
    }
}

// The mask 0x30 keeps bits 4 and 5 of the equipment word, where the PC BIOS notes the initial
// display: 0x20 is 80 x 25 colour, 0x30 monochrome. The other bits may change without failing this
// test. Modes 3 and 7 are the matching text modes, so word and mode must change together.
TEST(TerminalProfile, EquipmentWordAndModeOfTheDisplayType) {
    EXPECT_EQ(equipment_word_for(false) & 0x30, 0x20);
    EXPECT_EQ(video_mode_for(false), 3);
    EXPECT_EQ(equipment_word_for(true) & 0x30, 0x30);
    EXPECT_EQ(video_mode_for(true), 7);
}

// The start lines the field editor uses: colour 7 (overwrite) and 0 (insert),
// monochrome 12 for both.
TEST(TerminalProfile, CursorShapeFromTheStartLine) {
    struct Case {
        int16_t start;
        bool monochrome;
        bool block;
    };
    const std::vector<Case> cases = {
        {0, false, true}, {3, false, true}, {4, false, false}, {6, false, false}, {7, false, false},
        {0, true, true},  {6, true, true},  {7, true, false},  {11, true, false}, {12, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cursor_is_block(c.start, c.monochrome), c.block)
            << "start " << c.start << (c.monochrome ? " mono" : " colour");
}

// Only the present size is passed, columns before rows; the needed 80 x 25 comes from the function
// itself. The search leaves the text around this sentence free.
TEST(TerminalProfile, SizeMessageNamesTheNeededAndThePresentSize) {
    const std::string text = size_message("kombi", 70, 20);
    EXPECT_NE(text.find("kombi needs a terminal of 80 x 25; this one is 70 x 20"), std::string::npos) << text;
}

// Whatever the program did to the terminal is undone; the Linux console gets
// its own cursor-shape reset, which it understands.
TEST(TerminalProfile, RestoreSequenceUndoesEveryModeTheMachineSets) {
    for (TerminalFamily family : {TerminalFamily::xterm, TerminalFamily::linux_console}) {
        const std::string bytes = TerminalGuard::restore_sequence(family);
        // Attributes off, the three mouse modes off and the cursor shown, for both families. Each
        // part is looked for on its own, so their order is free.
        for (std::string_view part : {"\x1b[0m", "\x1b[?1000l", "\x1b[?1002l", "\x1b[?1006l", "\x1b[?25h"})
            EXPECT_NE(bytes.find(part), std::string::npos) << ::testing::PrintToString(std::string(part));
        const bool console = family == TerminalFamily::linux_console;
        // Each family must have its own reset and must lack the other's, so a sequence holding
        // both would fail for either one.
        EXPECT_EQ(bytes.find("\x1b[0 q") != std::string::npos, !console);
        EXPECT_EQ(bytes.find("\x1b[?0c") != std::string::npos, console);
        // This has to come last: the cursor goes to the start of row 25, and the line feed then
        // leaves that row, so later output starts below the 80 x 25 picture.
        EXPECT_TRUE(bytes.ends_with("\x1b[25;1H\r\n"));
    }
}

}  // namespace
}  // namespace kombi::terminal
