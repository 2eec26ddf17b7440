#include "toolkit/window/window_growth.h"

#include <algorithm>

namespace kombi {
namespace {

constexpr int widest_step = 4;

}  // namespace

GrowthSequence::GrowthSequence(int16_t row, int16_t col, int16_t height, int16_t width)
    : row_(row), col_(col), bottom_end_(row + height), right_end_(col + width) {
    if (height < 1 || width < 1) {
        // Nothing to grow: start at the full window, one pass.
        t_ = row_;
        b_ = bottom_end_;
        l_ = col_;
        r_ = right_end_;
        return;
    }
    // Integer division truncates towards zero, as in the rest of the system.
    t_ = row + height / 2;
    b_ = row + height - height / 2;
    l_ = col + width / 2;
    r_ = col + width - width / 2;
    step_ = std::min(width / height + 1, widest_step);
}

bool GrowthSequence::next(GrowthBox& box) {
    if (done_) return false;
    if (row_ < t_) --t_;
    if (bottom_end_ > b_) ++b_;
    if (col_ < l_) l_ -= step_;
    if (col_ > l_) l_ = col_;
    if (right_end_ > r_) r_ += step_;
    if (right_end_ < r_) r_ = right_end_;
    box = {static_cast<int16_t>(t_), static_cast<int16_t>(l_), static_cast<int16_t>(b_ - t_),
           static_cast<int16_t>(r_ - l_)};
    done_ = reached();
    return true;
}

bool GrowthSequence::reached() const {
    return l_ == col_ && r_ == right_end_ && t_ == row_ && b_ == bottom_end_;
}

}  // namespace kombi
