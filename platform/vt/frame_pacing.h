// Frames paced by the terminal's own answers. Over a slow link (a modem, a
// congested line) the program cannot see the backlog: a pseudo-terminal
// takes many kilobytes before a write blocks, and over SSH the backlog sits
// in the network. But a device-attributes request (CSI c) written after a
// frame is answered only once the terminal has read and processed everything
// before it. While such an answer is on its way the next frames are held
// back, and when it comes only the newest picture goes out, with the next
// request behind it; on a fast link the answer comes within a millisecond
// and every frame is shown at the display's pace.
//
// Only a terminal known to answer is asked (it answered at start). One whose
// answer is overdue (two seconds, and four milliseconds for each byte sent
// before the request: 2400 baud) is taken as fast and not asked again until
// an answer comes after all: a terminal that answers late is a slow one,
// which is what the pacing is for.
//
// A frame goes out in whole rows up to a budget: what the link carried in
// two seconds, as the last answer showed, and 256 bytes while that is not
// known. Over a slow link the picture thus goes out in pieces, each taken
// from the newest picture, so that little is sent that a later frame
// overwrites; on a fast link the budget is far larger than any frame. Each
// piece costs a request and the wait for its answer: pieces of a quarter of
// a second, one row at 9600 baud, made the start's requests cost more than a
// second of the link's time (and the picture alone is all of five), so few
// large pieces it is.
//
// Over a link that slow a picture taken while the program is still drawing
// (an opening animation, a window filling) is worth little: what a later
// frame changes goes over the link twice. When the answer comes, such a
// picture waits a little longer, as long as the last request's way there and
// back took (a quarter of a second at most), for the program to finish: a
// drawing that ends within it goes out once, settled, and one that goes on
// is shown all the same, the line idle for at most a round trip a piece. On
// a link that carries many pictures a second nothing waits.
//
// The pacing keeps the record of the answers the terminal owes
// (AnswersOwed), the start's included: it is the one place that knows
// whether an answer is on its way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/vt/terminal_answers.h"

namespace kombi::terminal {

class FramePacing {
public:
    static constexpr std::string_view request = "\x1b[c";
    static constexpr int64_t base_bound_ns = 2'000'000'000;
    static constexpr int64_t bound_per_byte_ns = 4'000'000;

    static constexpr std::size_t first_budget = 256;
    static constexpr int64_t budget_window_ns = 2'000'000'000;
    // A link whose budget is below this (64 kbit/s) is slow: pictures still
    // being drawn wait for the drawing's end, up to the longest wait.
    static constexpr std::size_t slow_budget = 16'000;
    static constexpr int64_t longest_drawing_wait_ns = 250'000'000;

    explicit FramePacing(bool terminal_answers = false) : asking_(terminal_answers) {}

    // Whether frames are paced: the terminal answered at start.
    void pace(bool terminal_answers) { asking_ = terminal_answers; }
    bool paced() const { return asking_; }

    // True while the answer to a frame's request is on its way and not
    // overdue: hold the frame back. An answer found overdue is forgotten,
    // and the frames are no longer paced. in_passing: the frame is taken
    // while the program draws, which over a slow link waits a little past
    // the answer.
    bool hold_frame_back(int64_t now_ns, bool in_passing = false);
    // A frame of out.size() bytes is about to go out: the request goes behind it.
    void frame_sent(std::string& out, int64_t now_ns);
    // An answer came.
    void answered(int64_t now_ns);
    // The answers on their way will not come (they went elsewhere): no wait
    // for them.
    void forget_request() { owed_.forget(); }
    // Back from a suspension: the way out read the answers owed or forgot
    // them, and none from before may hold a frame or measure the link.
    void resumed();
    // How many bytes the next frame may take.
    std::size_t budget() const { return asking_ ? budget_ : SIZE_MAX; }

    bool waiting(int64_t now_ns) const { return owed_.on_its_way(now_ns); }
    // When the answer on its way becomes overdue.
    int64_t deadline_ns() const { return owed_.deadline_ns(); }
    AnswersOwed& answers() { return owed_; }

private:
    AnswersOwed owed_;
    bool asking_;
    bool overdue_ = false;      // an answer did not come in time: not asked since
    bool frame_asked_ = false;  // the request on its way went behind a frame
    int64_t sent_at_ns_ = 0;
    std::size_t sent_bytes_ = 0;
    std::size_t budget_ = first_budget;
    int64_t drawing_wait_until_ns_ = 0;  // a picture in passing waits until then
};

}  // namespace kombi::terminal
