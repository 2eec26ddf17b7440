// The display clock: a virtual VGA text display behind the status port.
//
// The display draws 449 lines a frame at about 31.5 kHz, 70 frames a second,
// of which the first 400 show the picture and the other 49 are the vertical
// blanking. Every retrace wait of the core reads the status port until bit 0
// is 0 and then until it is 1; the reads here alternate 1, 0, 1, 0, so each
// wait costs two reads and each rise of the bit is one line of virtual time.
// Bit 3 is set through the blanking lines, as a VGA shows its vertical
// retrace: a program that waits for it to rise sees each frame once. At the end of
// each frame the machine presents the picture and paces: virtual time may run
// at most one frame ahead of real time (the program sleeps, it never spins),
// and a program that fell behind (it waited for input, paused, or computed) is
// taken up at the present moment instead of racing to catch up.
#pragma once

#include <cstdint>

#include "kombi/base/pc.h"

namespace kombi {

// Real time as the clock sees it; tests give it a fake one.
class RealTime {
public:
    virtual ~RealTime() = default;
    virtual int64_t now_ns() = 0;
    virtual void sleep_until_ns(int64_t deadline) = 0;
};

class DisplayClock {
public:
    static constexpr int lines_per_frame = 449;
    static constexpr int visible_lines = 400;
    static constexpr int64_t line_ns = 31'778;  // 800 pixel clocks at 25.175 MHz
    static constexpr int64_t frame_ns = lines_per_frame * line_ns;

    explicit DisplayClock(RealTime& time);

    // One read of the status register: bit 0 set while in retrace, bit 3
    // while in the vertical retrace. Cheap: the core reads it thousands of
    // times a frame.
    uint8_t read_status() {
        retrace_ = !retrace_;
        if (retrace_ && ++line_ == lines_per_frame) {
            line_ = 0;
            frame_ended_ = true;
        }
        const uint8_t vertical = line_ >= visible_lines ? pc::status_vertical_retrace : 0;
        return static_cast<uint8_t>((retrace_ ? pc::status_retrace : 0) | vertical);
    }

    // True once after the last line of a frame was drawn.
    bool take_frame_end() {
        const bool ended = frame_ended_;
        frame_ended_ = false;
        return ended;
    }

    // At a frame end: sleeps while the frame that just began lies more than
    // one frame ahead of real time; starts it now when it lies more than one
    // frame behind.
    void pace();
    // At a frame end while keys are waiting: no sleep, the program takes them
    // as fast as it can, and virtual time starts anew at the present moment.
    void keep_up();

    int line() const { return line_; }
    int64_t frame_start_ns() const { return frame_start_; }  // virtual time of the current frame
    int64_t frames() const { return frames_; }

private:
    RealTime& time_;
    bool retrace_ = true;  // so that the first wait sees the bit fall, then rise
    bool frame_ended_ = false;
    int line_ = 0;
    int64_t frame_start_;
    int64_t frames_ = 0;
};

}  // namespace kombi
