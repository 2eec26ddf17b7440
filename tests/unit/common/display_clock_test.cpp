// The virtual display behind the status port, against a clock that only
// moves when the test (or a sleep) moves it.
#include "platform/common/display_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace kombi::terminal {
namespace {

class FakeTime final : public RealTime {
public:
    int64_t now_ns() override { return now; }
    void sleep_until_ns(int64_t deadline) override {
        sleeps.push_back(deadline - now);
        if (deadline > now) now = deadline;
    }
    int64_t now = 1'000'000'000;
    std::vector<int64_t> sleeps;
};

// The core's retrace wait: while bit 0 is 1, then while it is 0.
int retrace_wait(DisplayClock& clock) {
    int reads = 1;
    while (clock.read_status() & 1) ++reads;
    ++reads;
    while (!(clock.read_status() & 1)) ++reads;
    return reads;
}

// Runs retrace waits, pacing at each frame end as the machine does; returns
// the number of frame ends.
int run_lines(DisplayClock& clock, int lines) {
    int frames = 0;
    for (int i = 0; i < lines; ++i) {
        retrace_wait(clock);
        if (clock.take_frame_end()) {
            clock.pace();
            ++frames;
        }
    }
    return frames;
}

TEST(DisplayClock, EachRetraceWaitIsOneLineOfTwoReads) {
    FakeTime time;
    DisplayClock clock(time);
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(retrace_wait(clock), 2);
        EXPECT_EQ(clock.line(), i);
    }
}

TEST(DisplayClock, AFrameEndsAfter449Lines) {
    FakeTime time;
    DisplayClock clock(time);
    for (int i = 0; i < DisplayClock::lines_per_frame - 1; ++i) {
        retrace_wait(clock);
        ASSERT_FALSE(clock.take_frame_end()) << "line " << i + 1;
    }
    retrace_wait(clock);
    EXPECT_TRUE(clock.take_frame_end());
    EXPECT_FALSE(clock.take_frame_end());  // reported once
    EXPECT_EQ(clock.line(), 0);
}

// The usual wait for the vertical retrace: until bit 3 is clear, then until
// it is set. Each such wait is one frame: it ends at the first blanking line
// of the next frame, and the frame's end is reported once on the way.
TEST(DisplayClock, EachVerticalRetraceWaitIsOneFrame) {
    FakeTime time;
    DisplayClock clock(time);
    for (int frame = 1; frame <= 3; ++frame) {
        int frame_ends = 0;
        while (clock.read_status() & pc::status_vertical_retrace) frame_ends += clock.take_frame_end();
        while (!(clock.read_status() & pc::status_vertical_retrace)) frame_ends += clock.take_frame_end();
        EXPECT_EQ(clock.line(), DisplayClock::visible_lines) << "frame " << frame;
        EXPECT_EQ(frame_ends, frame == 1 ? 0 : 1) << "frame " << frame;
    }
}

TEST(DisplayClock, RunsAtSeventyFramesASecondOfVgaLines) {
    EXPECT_NEAR(1e9 / DisplayClock::line_ns, 31'469, 5);
    EXPECT_NEAR(1e9 / DisplayClock::frame_ns, 70.08, 0.01);
}

// A program faster than the display never gets more than a frame ahead of
// real time: the title screen's 2000 lines take their four and a half frames
// of real time, less the one frame it may run ahead.
TEST(DisplayClock, AFastProgramSleepsToStayAFrameAhead) {
    FakeTime time;
    const int64_t start = time.now;
    DisplayClock clock(time);
    const int frames = run_lines(clock, 2000);
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(time.now - start, 3 * DisplayClock::frame_ns);
    EXPECT_LE(clock.frame_start_ns() - time.now, DisplayClock::frame_ns);
    for (int64_t sleep : time.sleeps) EXPECT_GT(sleep, 0);
}

// A program that waited (for a key, say) does not race through the frames it
// missed: the next frame starts now and pacing goes on from there.
TEST(DisplayClock, AProgramThatFellBehindIsTakenUpNow) {
    FakeTime time;
    DisplayClock clock(time);
    run_lines(clock, 100);
    time.now += 3'000'000'000;  // three seconds at the menu
    run_lines(clock, DisplayClock::lines_per_frame - 100);
    EXPECT_EQ(clock.frame_start_ns(), time.now);
    const int64_t resumed = time.now;
    run_lines(clock, 3 * DisplayClock::lines_per_frame);
    EXPECT_EQ(time.now - resumed, 2 * DisplayClock::frame_ns);
}

// A program slower than the display (less than a frame behind) sleeps never.
TEST(DisplayClock, ASlowProgramNeverSleeps) {
    FakeTime time;
    DisplayClock clock(time);
    for (int frame = 0; frame < 5; ++frame) {
        time.now += DisplayClock::frame_ns + 1'000'000;
        run_lines(clock, DisplayClock::lines_per_frame);
    }
    EXPECT_TRUE(time.sleeps.empty());
}

}  // namespace
}  // namespace kombi::terminal
