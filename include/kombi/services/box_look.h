// Where the newer services' boxes stand and how they look. Every box is a
// window of the window stack: WOPEN's frames, colours and shadows, and the
// cells it covers given back when it closes.
#pragma once

#include <cstdint>

#include "kombi/window/box.h"
#include "kombi/window/window.h"

namespace kombi {

// The box's top-left corner and outer size in cells, frame included.
struct BoxArea {
    int16_t row = 1, col = 3, height = 10, width = 40;
};

// The box's looks. An attribute of 0 (black on black, never worth showing)
// takes the start-up's colour scheme: scheme_window for the box, scheme_bright
// for the bar.
struct BoxLook {
    int16_t attr = 0;
    int16_t bar_attr = 0;
    int16_t frame = frame_double;
    int16_t shadow = shadow_lower_left;
    int16_t zoom = zoom_none;
};

}  // namespace kombi
