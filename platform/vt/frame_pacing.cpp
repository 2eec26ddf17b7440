#include "platform/vt/frame_pacing.h"

#include <algorithm>

namespace kombi::terminal {

void FramePacing::answered(int64_t now_ns) {
    if (!owed_.owed()) {
        // Late, after its deadline: the terminal answers, only slowly.
        if (overdue_) asking_ = true;
        overdue_ = false;
        owed_.answered();  // no way out waits for it any longer
        return;
    }
    owed_.answered();
    if (!frame_asked_) return;  // the start's question: nothing known of the link yet
    frame_asked_ = false;
    // What the link carried from the request to its answer, and so what it
    // carries in a budget window.
    const int64_t took_ns = std::max<int64_t>(now_ns - sent_at_ns_, 1);
    const double carried = static_cast<double>(sent_bytes_) * static_cast<double>(budget_window_ns) /
                           static_cast<double>(took_ns);
    budget_ = std::max(first_budget, static_cast<std::size_t>(std::min(carried, 1e9)));
    drawing_wait_until_ns_ = budget_ < slow_budget ? now_ns + std::min(took_ns, longest_drawing_wait_ns) : 0;
}

bool FramePacing::hold_frame_back(int64_t now_ns, bool in_passing) {
    if (!owed_.owed()) return asking_ && in_passing && now_ns < drawing_wait_until_ns_;
    if (now_ns < owed_.deadline_ns()) return asking_;
    // A terminal that does not answer in time is taken as fast.
    owed_.forget();
    if (asking_) overdue_ = true;
    asking_ = false;
    frame_asked_ = false;
    return false;
}

void FramePacing::resumed() {
    owed_.forget();
    frame_asked_ = false;
    drawing_wait_until_ns_ = 0;
}

void FramePacing::frame_sent(std::string& out, int64_t now_ns) {
    if (!asking_ || out.empty()) return;
    out.append(request);
    owed_.asked(now_ns + base_bound_ns +
                static_cast<int64_t>(out.size() - request.size()) * bound_per_byte_ns);
    frame_asked_ = true;
    sent_at_ns_ = now_ns;
    sent_bytes_ = out.size();
}

}  // namespace kombi::terminal
