// The PC that every machine on a host holds, on a host of the test's.
#include "platform/common/hosted_pc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace kombi {
namespace {

class SetTime final : public RealTime {
public:
    explicit SetTime(int64_t& now) : now_(now) {}
    int64_t now_ns() override { return now_; }
    void sleep_until_ns(int64_t deadline) override { now_ = std::max(now_, deadline); }

private:
    int64_t& now_;
};

// A host whose keys are handed in by the test and taken only when the PC
// looks for input.
class TestHost final : public HostedPc {
public:
    explicit TestHost(bool monochrome = false) : HostedPc(std::make_unique<SetTime>(now), monochrome) {}

    void beep() override {}
    void pause(uint16_t) override {}
    void release_time_slice() override {}
    Date today() override { return {}; }
    Storage& storage() override { std::abort(); }
    DosResult change_directory(std::string_view) override { return DosResult::ok; }
    DosResult start_program(std::string_view) override { return DosResult::ok; }
    // Ends by throwing the status, for the test to catch.
    [[noreturn]] void end_program(int status) override { throw status; }

    using HostedPc::switch_on_again;
    bool cursor_visible() const { return cursor_visible_; }
    bool cursor_block() const { return cursor_block_; }
    bool mouse_shown() const { return mouse_.cursor_cell().has_value(); }

    int64_t now = 0;
    std::vector<BiosKey> sent;  // keys the host holds until the PC looks
    int looks = 0;
    int frames = 0;
    int reporting_asked = 0;

private:
    void frame_ended() override { ++frames; }
    bool input_waiting() override { return !keyboard_.empty(); }
    void collect_input() override {
        ++looks;
        keyboard_.insert(keyboard_.end(), sent.begin(), sent.end());
        sent.clear();
    }
    void mouse_reporting_wanted() override { ++reporting_asked; }
};

TEST(HostedPc, DisplayTypeGivesModeEquipmentAndTheConsolesPage) {
    for (const bool monochrome : {false, true}) {
        TestHost pc(monochrome);
        EXPECT_EQ(pc.video_mode().mode, monochrome ? 7 : 3);
        EXPECT_EQ(pc.video_mode().columns, 80);
        EXPECT_EQ(pc.equipment_word() & pc::equipment_video_bits,
                  monochrome ? pc::equipment_mono_display : pc::equipment_color_display);
        pc.console_write_line("A");
        const uint16_t segment = monochrome ? pc::mono_segment : pc::color_segment;
        const uint16_t other = monochrome ? pc::color_segment : pc::mono_segment;
        EXPECT_EQ(pc.read_word(segment, 0), 0x0741) << monochrome;
        EXPECT_EQ(pc.read_word(other, 0), pc::blank_cell) << monochrome;
    }
}

// The start lines the field editor uses: colour 7 (overwrite) and 0 (insert),
// monochrome 12 for both. A start line in the top half of the cell (8 lines
// in colour, 14 on the monochrome adapter) gives a block.
TEST(HostedPc, CursorShapeFromTheStartLine) {
    struct Case {
        int16_t start;
        bool monochrome;
        bool block;
    };
    const std::vector<Case> cases = {
        {0, false, true}, {3, false, true}, {4, false, false}, {6, false, false}, {7, false, false},
        {0, true, true},  {6, true, true},  {7, true, false},  {11, true, false}, {12, true, false},
    };
    for (const Case& c : cases) {
        TestHost pc(c.monochrome);
        pc.cursor_show(1, c.start);
        EXPECT_EQ(pc.cursor_block(), c.block) << "start " << c.start << (c.monochrome ? " mono" : " color");
    }
}

TEST(HostedPc, TheHostIsAskedForKeysOnlyWhenTheKeyboardIsEmpty) {
    TestHost pc;
    EXPECT_FALSE(pc.key_waiting());
    EXPECT_EQ(pc.read_key(), BiosKey::nothing());
    EXPECT_EQ(pc.looks, 2);
    pc.sent = {BiosKey::character('a'), BiosKey::character('b')};
    EXPECT_TRUE(pc.key_waiting());
    EXPECT_EQ(pc.looks, 3);
    pc.sent = {BiosKey::character('c')};
    EXPECT_EQ(pc.read_key(), BiosKey::character('a'));
    EXPECT_EQ(pc.read_key(), BiosKey::character('b'));
    EXPECT_EQ(pc.looks, 3);  // the keys waiting came first
    EXPECT_EQ(pc.read_key(), BiosKey::character('c'));
    EXPECT_EQ(pc.looks, 4);
}

TEST(HostedPc, TheHostReportsTheMouseOnceAProgramResetTheDriver) {
    TestHost pc;
    pc.mouse_request({pc::mouse_function::buttons_and_position, 0, 0, 0});
    EXPECT_EQ(pc.reporting_asked, 0);
    EXPECT_EQ(pc.mouse_request({pc::mouse_function::reset, 0, 0, 0}).ax, -1);
    EXPECT_EQ(pc.reporting_asked, 1);
    pc.mouse_request({pc::mouse_function::buttons_and_position, 0, 0, 0});
    EXPECT_EQ(pc.reporting_asked, 2);
}

TEST(HostedPc, StatusPortEndsAFrameEvery449LinesAndTicksFollowTheHostsClock) {
    TestHost pc;
    EXPECT_EQ(pc.read_port(0x60), 0xFF);
    for (int read = 0; read < 2 * DisplayClock::lines_per_frame; ++read) pc.read_port(pc::color_status_port);
    EXPECT_EQ(pc.frames, 1);
    EXPECT_EQ(pc.ticks(), 0u);
    pc.now = 5 * pc::tick_period_ns;
    EXPECT_EQ(pc.ticks(), 5u);
}

TEST(HostedPc, SwitchedOnAgainItIsAsAtItsStart) {
    TestHost pc;
    pc.console_write_line("text");
    pc.cursor_show(1, 0);
    pc.mouse_request({pc::mouse_function::reset, 0, 0, 0});
    pc.mouse_request({pc::mouse_function::show_cursor, 0, 0, 0});
    pc.sent = {BiosKey::character('a')};
    ASSERT_TRUE(pc.key_waiting());
    pc.switch_on_again();
    EXPECT_EQ(pc.read_word(pc::color_segment, 0), pc::blank_cell);
    EXPECT_FALSE(pc.cursor_visible());
    EXPECT_FALSE(pc.mouse_shown());
    EXPECT_FALSE(pc.key_waiting());
    pc.console_write_line("B");
    EXPECT_EQ(pc.read_word(pc::color_segment, 0), 0x0742);  // at the top left again
}

// A fatal error is explained beside its report; an ordinary end with the
// same status is not, nor one after the PC was switched on again.
TEST(HostedPc, OnlyAFatalErrorIsExplained) {
    TestHost pc;
    EXPECT_THROW(pc.end_program(76), int);
    EXPECT_EQ(pc.fatal_error_explanation("game", 76), "");
    try {
        pc.end_after_fatal_error(76);
    } catch (int status) {
        EXPECT_EQ(status, 76);
    }
    EXPECT_EQ(pc.fatal_error_explanation("game", 76), "game: error 76, path not found\n");
    pc.switch_on_again();
    EXPECT_EQ(pc.fatal_error_explanation("game", 76), "");
}

}  // namespace
}  // namespace kombi
