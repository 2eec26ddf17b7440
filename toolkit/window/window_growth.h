// The opening animation of a window: boxes that grow from the window's centre,
// one per pass, the last one the window itself.
#pragma once

#include <cstdint>

namespace kombi {

struct GrowthBox {
    int16_t row, col, height, width;
    bool operator==(const GrowthBox&) const = default;
};

// The passes in order: next() gives each pass's box and returns false once the
// full window has been given. The rows grow by one on each side per pass, the
// columns by width / height + 1 (at most 4).
//
// A window with a height or width below 1 can never be reached by growing (a
// zero height would even divide by zero): its sequence is the one pass of the
// window's own rectangle, so it is drawn as if it opened at once.
class GrowthSequence {
public:
    GrowthSequence(int16_t row, int16_t col, int16_t height, int16_t width);
    bool next(GrowthBox& box);

private:
    bool reached() const;

    // Worked in full int so that windows far off the screen cannot wrap the
    // edges around and keep them from ever meeting the window's.
    int row_, col_, bottom_end_, right_end_;
    int step_ = 1;
    int t_, b_, l_, r_;  // rows t to b - 1, columns l to r - 1
    bool done_ = false;
};

}  // namespace kombi
