// The title screen is painted once, right after the start-up, and then left
// alone: the game menu opens over it and gives it back when it closes.
#include "app/title_screen.h"

#include <cstdint>

#include "kombi/base/cp437.h"
#include "kombi/screen/colorattr.h"
#include "kombi/screen/qfill.h"
#include "kombi/screen/qprint.h"
#include "kombi/screen/screen.h"
#include "kombi/startup/startup.h"
#include "kombi/window/box.h"

namespace kombi {

namespace {

// Both texts stand between the frame sides (columns 4 to 78).
static_assert(title_text.size() == 50);
static_assert(credit_line.size() == 59);

}  // namespace

void TITLESCREEN() {
    QFILL(1, 1, screen_rows, screen_columns, cp437::light_shade, COLORATTR(color::black, color::cyan));
    BOX(2, 3, 4, 77, scheme_window, frame_double);
    QPRINTC(3, 2, 79, title_text, scheme_bright);
    QPRINTC(4, 2, 79, credit_line, scheme_window);
}

}  // namespace kombi
