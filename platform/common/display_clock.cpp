/*
 * pace() moves the virtual frame start on by a fixed length, not from the present time, so late
 * wake-ups within one frame do not add up.
 */
#include "platform/common/display_clock.h"

namespace kombi {

DisplayClock::DisplayClock(RealTime& time) : time_(time), frame_start_(time.now_ns()) {}

void DisplayClock::pace() {
    ++frames_;
    frame_start_ += frame_ns;
    const int64_t now = time_.now_ns();
    if (frame_start_ - now > frame_ns) {
        time_.sleep_until_ns(frame_start_ - frame_ns);
    } else if (now - frame_start_ > frame_ns) {
        frame_start_ = now;
    }
}

void DisplayClock::keep_up() {
    ++frames_;
    frame_start_ = time_.now_ns();
}

}  // namespace kombi
