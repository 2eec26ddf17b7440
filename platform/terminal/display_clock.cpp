/*
 * Keeps virtual frame time in step with the host's monotonic clock. At each frame end either pace
 * runs, which may sleep, or keep_up, which never does; both count the frame.
 */
#include "platform/terminal/display_clock.h"

#include <cerrno>
#include <ctime>

namespace kombi::terminal {

int64_t HostTime::now_ns() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

void HostTime::sleep_until_ns(int64_t deadline) {
    const timespec ts{static_cast<time_t>(deadline / 1'000'000'000),
                      static_cast<long>(deadline % 1'000'000'000)};
    // A signal (a resize, say) cuts the sleep short; the frame still keeps its time.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
}

DisplayClock::DisplayClock(RealTime& time) : time_(time), frame_start_(time.now_ns()) {}

void DisplayClock::pace() {
    ++frames_;
    frame_start_ += frame_ns;
    const int64_t now = time_.now_ns();
    if (frame_start_ - now > frame_ns) {
        // Waking one frame before the new start keeps the permitted lead: a start 40 ms ahead
        // means a sleep of about 25.7 ms.
        time_.sleep_until_ns(frame_start_ - frame_ns);
    } else if (now - frame_start_ > frame_ns) {
        // Dropping the lag here keeps later frames from running unpaced until it is made up.
        frame_start_ = now;
    }
}

void DisplayClock::keep_up() {
    ++frames_;
    frame_start_ = time_.now_ns();
}

}  // namespace kombi::terminal
