#include "kombi/window/wprint.h"

#include "kombi/screen/qprint.h"
#include "kombi/window/window.h"

namespace kombi {

void WPRINT(int16_t place, Cp437Text text) {
    // With no window open there is no frame to write on.
    if (WinCount == 0) return;
    const int16_t n = WinCount;
    const int16_t top = WinTop(n);
    const int16_t left = WinLeft(n);
    const int16_t attr = WinAttr(n);
    const auto bottom = static_cast<int16_t>(top + WinHeight(n) - 1);
    const auto right = static_cast<int16_t>(left + WinWidth(n) - 1);
    const auto len = static_cast<int16_t>(text.size());

    // Flush left and flush right keep one frame cell clear of the corner.
    const auto flush_left = static_cast<int16_t>(left + 2);
    const auto flush_right = static_cast<int16_t>(right - len - 1);

    switch (place) {
        case place_top_left: QPRINT(top, flush_left, text, attr); break;
        case place_top_center: QPRINTC(top, left, right, text, attr); break;
        case place_top_right: QPRINT(top, flush_right, text, attr); break;
        case place_bottom_left: QPRINT(bottom, flush_left, text, attr); break;
        case place_bottom_center: QPRINTC(bottom, left, right, text, attr); break;
        case place_bottom_right: QPRINT(bottom, flush_right, text, attr); break;
        default: break;  // no such place: nothing is written
    }
}

}  // namespace kombi
