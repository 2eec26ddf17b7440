// A list of any length to choose one item from, in a box that scrolls.
#pragma once

#include <cstddef>
#include <optional>

#include "kombi/base/text.h"
#include "kombi/services/box_look.h"

namespace kombi {

// Shows items in a box of the window stack at area (area.height - 2 rows of
// them), title centred on its top frame line, and a bar in look.bar_attr on
// item start (counted from 0; the first when start is beyond the list).
// Cursor up and down move the bar an item, PgUp and PgDn a page, Home and
// End to the first and the last; a letter moves it to the next item that
// starts with that letter (either case), round the end. A list longer than
// the box has a scroll bar in the right frame side. Enter chooses the item
// under the bar, Esc cancels; with a mouse present a left click moves the
// bar to an item (held, the bar follows the pointer), on ▲ and ▼ scrolls a
// line and on the track a page, a right click chooses the item under the
// pointer (off the items, the one under the bar) and both buttons cancel; a
// turn of the wheel over the box scrolls the view three lines a step, the
// bar kept in sight.
// The item chosen, counted from 0, or nothing when cancelled or when the
// list is empty (Enter does nothing then). The box closes again.
std::optional<std::size_t> choose_from_list(Cp437Text title, Cp437List items, BoxArea area,
                                            std::size_t start = 0, BoxLook look = {});

}  // namespace kombi
