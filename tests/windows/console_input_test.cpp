// Key and mouse events of the console into what the BIOS and the mouse driver
// report.
#include "platform/windows/console_input.h"

#include <gtest/gtest.h>

#include <string>

namespace kombi::windows {
namespace {

using modifier::enhanced;
using modifier::left_alt;
using modifier::left_ctrl;
using modifier::right_alt;
using modifier::right_ctrl;
using modifier::shift;

// One console key event and the key a program should get from it. Rows are filled by position, so
// a new field must go at the end or every row shifts.
struct KeyCase {
    const char* what;
    // In the order the rows use: pressed or released, virtual key, scan code, character, modifier
    // bits.
    ConsoleKey key;
    // nullopt where the event gives the program no key, as for Shift alone, most releases, or a
    // character code page 437 lacks.
    std::optional<BiosKey> expected;
};

// Puts the kind before the code, because the same number means different keys: Ctrl+A is
// "character 1" and Alt+Esc is "extended 1". Comparing these strings also makes a failure
// readable.
std::string describe(const std::optional<BiosKey>& key) {
    // Must come first, since the lines below dereference the optional.
    if (!key) return "nothing";
    // The code is written as a number, so 'a' gives "character 97" and control characters stay
    // legible.
    if (key->kind == BiosKey::Kind::character) return "character " + std::to_string(key->code);
    if (key->kind == BiosKey::Kind::extended) return "extended " + std::to_string(key->code);
    // A key that is present but of neither kind. It reads differently from "nothing", so returning
    // an empty key where nullopt is expected fails the test.
    return "none";
}

// Virtual key, scan code and character as the console reports them, on a
// German or US layout.
const KeyCase key_cases[] = {
    {"a", {true, 'A', 30, u'a', 0}, BiosKey::character('a')},
    {"A with Shift", {true, 'A', 30, u'A', shift}, BiosKey::character('A')},
    {"ü in code page 437", {true, 0xBA, 26, u'ü', 0}, BiosKey::character(0x81)},
    {"Ä with Shift", {true, 0xDE, 40, u'Ä', shift}, BiosKey::character(0x8E)},
    {"a character code page 437 lacks", {true, 'E', 18, u'€', right_alt | left_ctrl}, std::nullopt},
    {"Enter", {true, 0x0D, 28, u'\r', 0}, BiosKey::character(13)},
    {"Esc", {true, 0x1B, 1, u'\x1b', 0}, BiosKey::character(27)},
    {"Backspace", {true, 0x08, 14, u'\b', 0}, BiosKey::character(8)},
    {"Esc without its character", {true, 0x1B, 1, 0, 0}, BiosKey::character(27)},
    {"Alt+Esc", {true, 0x1B, 1, 0, left_alt}, BiosKey::extended(1)},
    {"Ctrl+A", {true, 'A', 30, u'\x01', left_ctrl}, BiosKey::character(1)},
    {"Ctrl+C", {true, 'C', 46, u'\x03', right_ctrl}, BiosKey::character(3)},
    {"Ctrl+Enter", {true, 0x0D, 28, u'\n', left_ctrl}, BiosKey::character(10)},
    {"Ctrl+2 is NUL", {true, '2', 3, 0, left_ctrl}, BiosKey::extended(3)},
    {"Tab", {true, 0x09, 15, u'\t', 0}, BiosKey::character(9)},
    {"Shift+Tab", {true, 0x09, 15, u'\t', shift}, BiosKey::extended(15)},
    {"Ctrl+Tab", {true, 0x09, 15, 0, left_ctrl}, BiosKey::extended(148)},
    {"Down", {true, 0x28, 80, 0, enhanced}, BiosKey::extended(80)},
    {"Down on the keypad", {true, 0x28, 80, 0, 0}, BiosKey::extended(80)},
    {"Shift+Down is Down", {true, 0x28, 80, 0, shift | enhanced}, BiosKey::extended(80)},
    {"Ctrl+Left", {true, 0x25, 75, 0, left_ctrl | enhanced}, BiosKey::extended(115)},
    {"Alt+Down", {true, 0x28, 80, 0, left_alt | enhanced}, BiosKey::extended(160)},
    {"Alt over Ctrl", {true, 0x24, 71, 0, left_alt | left_ctrl | enhanced}, BiosKey::extended(151)},
    {"Home", {true, 0x24, 71, 0, enhanced}, BiosKey::extended(71)},
    {"Page Down", {true, 0x22, 81, 0, enhanced}, BiosKey::extended(81)},
    {"Delete", {true, 0x2E, 83, 0, enhanced}, BiosKey::extended(83)},
    {"the keypad's 5 without Num Lock", {true, 0x0C, 76, 0, 0}, BiosKey::extended(76)},
    {"F1", {true, 0x70, 59, 0, 0}, BiosKey::extended(59)},
    {"Shift+F1", {true, 0x70, 59, 0, shift}, BiosKey::extended(84)},
    {"Ctrl+F10", {true, 0x79, 68, 0, right_ctrl}, BiosKey::extended(103)},
    {"Alt+F4", {true, 0x73, 62, 0, left_alt}, BiosKey::extended(107)},
    {"F12", {true, 0x7B, 88, 0, 0}, BiosKey::extended(134)},
    {"Alt+X is its scan code", {true, 'X', 45, u'x', left_alt}, BiosKey::extended(45)},
    {"Alt+1", {true, '1', 2, u'1', left_alt}, BiosKey::extended(120)},
    {"Alt+0", {true, '0', 11, u'0', left_alt}, BiosKey::extended(129)},
    {"Alt+Space is a blank", {true, 0x20, 57, u' ', left_alt}, BiosKey::character(' ')},
    {"Alt+Enter", {true, 0x0D, 28, u'\r', left_alt}, BiosKey::extended(28)},
    {"Alt+Enter on the keypad", {true, 0x0D, 28, u'\r', left_alt | enhanced}, BiosKey::extended(166)},
    {"AltGr+Q types @", {true, 'Q', 16, u'@', right_alt | left_ctrl}, BiosKey::character('@')},
    {"Ctrl+Alt+A without a character", {true, 'A', 30, 0, left_alt | left_ctrl}, std::nullopt},
    {"a release", {false, 'A', 30, u'a', 0}, std::nullopt},
    {"Shift alone", {true, 0x10, 42, 0, shift}, std::nullopt},
    {"Ctrl alone", {true, 0x11, 29, 0, left_ctrl}, std::nullopt},
    {"Caps Lock", {true, 0x14, 58, 0, 0}, std::nullopt},
    {"Alt with a keypad digit composes", {true, 0x64, 75, 0, left_alt}, std::nullopt},
    {"Alt with the keypad's Left composes", {true, 0x25, 75, 0, left_alt}, std::nullopt},
    {"the composed character comes with Alt's release", {false, 0x12, 56, u'ß', 0}, BiosKey::character(0xE1)},
    {"Alt's release alone", {false, 0x12, 56, 0, 0}, std::nullopt},
    {"a lone surrogate half", {true, 0, 0, 0xD83D, 0}, std::nullopt},
};

// Each row hands over a single event, so the composed ß has to come from the character carried by
// Alt's release itself.
TEST(ConsoleKeys, BecomeTheBiosKeys) {
    // EXPECT rather than ASSERT, so one wrong row does not hide those after it; the row's name
    // tells which it was.
    for (const KeyCase& c : key_cases) EXPECT_EQ(describe(bios_key(c.key)), describe(c.expected)) << c.what;
}

// Buffer positions count from 0 and reports from 1, relative to the window: column 89, row 124
// becomes 89 - 10 + 1 = 80 and 124 - 100 + 1 = 25. A row above the window is raised to 1, but a
// column past the picture is kept: 200 gives 191.
TEST(ConsoleMouse, ButtonsAndCellInTheWindow) {
    // The window's top-left cell at column 10, row 100 of the screen buffer.
    struct MouseCase {
        const char* what;
        // Column, row, button word, event flags. The word's upper half is the signed wheel turn,
        // 120 a notch, and its sign flips in the report: 0xFF10 is -240, hence 2 steps, while the
        // low bit still says left is held.
        ConsoleMouse mouse;
        // In the order buttons, column, row, wheel. An ignored button still yields a report with
        // no buttons, whereas the horizontal wheel yields none.
        std::optional<MouseReport> expected;
    };
    const MouseCase cases[] = {
        {"left held", {10, 100, 0x1, 0}, MouseReport{1, 1, 1}},
        {"right held", {89, 124, 0x2, 0}, MouseReport{2, 80, 25}},
        {"middle held, moving", {50, 110, 0x4, 0x1}, MouseReport{4, 41, 11}},
        {"a double click's press", {11, 101, 0x1, 0x2}, MouseReport{1, 2, 2}},
        {"the fourth button is no driver's", {11, 101, 0x8, 0}, MouseReport{0, 2, 2}},
        {"beyond the picture, in the window", {200, 124, 0, 0x1}, MouseReport{0, 191, 25}},
        {"above the window, kept in it", {12, 5, 0, 0x1}, MouseReport{0, 3, 1}},
        {"the wheel a notch away from the user: a step up",
         {11, 101, 0x00780000, 0x4},
         MouseReport{0, 2, 2, -1}},
        {"the wheel two notches towards the user, left held",
         {12, 101, 0xFF100001, 0x4},
         MouseReport{1, 3, 2, 2}},
        {"a finer wheel's part of a notch is a step", {11, 102, 0xFFF00000, 0x4}, MouseReport{0, 2, 3, 1}},
        {"the horizontal wheel", {11, 101, 0x00780000, 0x8}, std::nullopt},
    };
    // 10 and 100 are the window's left column and top row, on which all the expected cells depend.
    for (const MouseCase& c : cases) EXPECT_EQ(mouse_report(c.mouse, 10, 100), c.expected) << c.what;
}

}  // namespace
}  // namespace kombi::windows
