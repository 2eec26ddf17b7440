// A text of any length in a box that scrolls, for help pages, rules and
// reports.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "kombi/base/text.h"
#include "kombi/services/box_look.h"

namespace kombi {

// Shows lines (code page 437, one a row, cut at the box's inside) in a box
// of the window stack at area, title centred on its top frame line, until
// the user closes it: Esc or Enter; with a mouse present a right click or
// both buttons. Cursor up and down scroll a line, PgUp, PgDn and Space a
// page, Home and End go to the start and the end. A text longer than the box
// has a scroll bar in the right frame side (a left click on ▲ or ▼ scrolls a
// line, on the track a page towards the click) and its rows shown in the
// bottom frame line, " 1-18/200 "; a turn of the mouse wheel over the box
// scrolls three lines a step. The box closes again, giving back what it
// covered. area.height is at least 3.
void view_text(Cp437Text title, Cp437List lines, BoxArea area, BoxLook look = {});

// A text cut into lines of at most width characters: at each '\n', and
// between words where a line would grow too long; a word longer than width
// is cut. Blanks at the end of each line are dropped.
std::vector<std::string> wrap_text(std::string_view text, std::size_t width);

}  // namespace kombi
