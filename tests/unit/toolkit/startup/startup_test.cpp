/*
 * Runs STARTUP against a simulated machine and checks the global values it leaves behind: truth
 * values, key codes, the colour scheme, the window tables and the ready flags. STARTUP takes no
 * arguments, so a test steers it through the machine's equipment word and then reads the globals.
 * The FreshRun fixture supplies the machine, whose counters also show what STARTUP asked of it.
 */
#include "kombi/startup/startup.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "kombi/testing/fixtures.h"
#include "kombi/window/window.h"

namespace kombi {
namespace {

class Startup : public testing::FreshRun {};

TEST_F(Startup, SetsTruthValuesKeyCodesAndNumericCharacters) {
    STARTUP();
    EXPECT_EQ(FALSE, 0);
    // TRUE is -1, all bits set, which is what a bitwise NOT of FALSE gives. The ready flags
    // checked further down use the same value.
    EXPECT_EQ(TRUE, -1);
    EXPECT_EQ(numeric_chars, "0123456789.-+");
    // The codes are plain numbers and not unique across groups: key_ctrl_c and mouse_both are both
    // 3, and key_up, 72, is also the letter H. Code that compares them must already know which
    // kind of input it holds.
    struct Named {
        int16_t value, code;
    };
    // clang-format off
    const Named keys[] = {
        {key_esc, 27},        {key_right, 77},      {key_left, 75},       {key_up, 72},
        {key_down, 80},       {key_enter, 13},      {key_home, 71},       {key_end, 79},
        {key_del, 83},        {key_ins, 82},        {key_backspace, 8},   {key_pgup, 73},
        {key_pgdn, 81},       {key_ctrl_right, 116}, {key_ctrl_left, 115}, {key_ctrl_home, 119},
        {key_ctrl_end, 117},  {key_ctrl_c, 3},      {key_ctrl_y, 25},     {key_ctrl_n, 14},
        {key_ctrl_t, 20},     {key_ctrl_pgup, 132}, {key_ctrl_pgdn, 118}, {key_tab, 9},
        {mouse_left, 1},      {mouse_right, 2},     {mouse_both, 3},      {key_f1, 59},
        {key_f2, 60},         {key_f3, 61},         {key_f4, 62},         {key_f5, 63},
        {key_f6, 64},         {key_f7, 65},         {key_f8, 66},         {key_f9, 67},
        {key_f10, 68},
    };
    // clang-format on
    for (const Named& key : keys) EXPECT_EQ(key.value, key.code);
}

TEST_F(Startup, DisplayTypeComesFromBits4And5OfTheEquipmentWord) {
    struct Scheme {
        uint16_t equipment;
        int16_t mono, text, text_blink, bright, bright_blink, window, window_blink, accent, accent_blink;
        int16_t over_show, over_start, ins_show, ins_start;
    };
    const Scheme mono = {0, -1, 2, 18, 10, 26, 0x70, 0xF0, 0x09, 0x89, 11, 12, 7, 12};
    const Scheme color = {0, 0, 6, 22, 15, 31, 0x70, 0xD0, 0x3E, 0xBE, 7, 7, 7, 0};
    struct Case {
        uint16_t equipment;
        const Scheme& expected;
    };
    // Mono needs both bits of mask 0x30. 0x4031 has them and is mono whatever its other bits say;
    // 0x0010 and 0x0020 have one each and are colour; 0xFFCF has every bit except these two and is
    // colour as well.
    const Case cases[] = {{0x0030, mono},  {0x4031, mono},  {0xFFFF, mono}, {0x0020, color},
                          {0x0010, color}, {0x0000, color}, {0xFFCF, color}};
    for (const Case& c : cases) {
        machine.set_equipment_word(c.equipment);
        machine.set_video_mode(3);  // the active mode does not decide
        STARTUP();
        const Scheme& e = c.expected;
        // Both lists must keep the same order, because a failure names only the index: value 0 is
        // the mono flag, value 9 the first cursor setting.
        const int16_t got[] = {mono_display,        scheme_text,      scheme_text_blink,   scheme_bright,
                               scheme_bright_blink, scheme_window,    scheme_window_blink, scheme_accent,
                               scheme_accent_blink, cursor_over_show, cursor_over_start,   cursor_ins_show,
                               cursor_ins_start};
        const int16_t want[] = {e.mono,       e.text,         e.text_blink, e.bright,       e.bright_blink,
                                e.window,     e.window_blink, e.accent,     e.accent_blink, e.over_show,
                                e.over_start, e.ins_show,     e.ins_start};
        for (std::size_t i = 0; i < std::size(got); ++i)
            EXPECT_EQ(got[i], want[i]) << "equipment " << std::hex << c.equipment << ", value " << i;
    }
}

TEST_F(Startup, AsksOnlyTheEquipmentWordAndDrawsNothing) {
    STARTUP();
    EXPECT_EQ(machine.equipment_calls(), 1);
    EXPECT_EQ(machine.video_mode_calls(), 0);
    EXPECT_TRUE(machine.transfers().empty());
    EXPECT_TRUE(machine.console_lines().empty());
}

TEST_F(Startup, CreatesEmptyWindowTablesAndSetsTheReadyFlags) {
    EXPECT_EQ(screen_setup_done, 0);
    EXPECT_EQ(window_setup_done, 0);
    // Stale values go in first, so the zeros found afterwards prove that STARTUP clears the tables
    // and does not merely find them empty.
    WinTop(5) = 9;
    SaveBuf(8000) = 9;
    STARTUP();
    EXPECT_EQ(WinTop(5), 0);
    EXPECT_EQ(SaveBuf(8000), 0);
    EXPECT_EQ(WinCount, 0);
    // The bound is a member of the table's type. A reference has to be stripped from that type
    // before the member can be named.
    EXPECT_EQ(std::remove_reference_t<decltype(WinTop)>::upper, 30);  // 31 entries
    EXPECT_EQ(std::remove_reference_t<decltype(WinSavePos)>::upper, 30);
    EXPECT_EQ(std::remove_reference_t<decltype(SaveBuf)>::upper, 8000);  // 8001 words
    EXPECT_EQ(screen_setup_done, -1);
    EXPECT_EQ(window_setup_done, -1);
}

}  // namespace
}  // namespace kombi
