// Lists of options to tick: a check list (any number of items) and a radio
// list (one item of them), in boxes that scroll like the list box.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "kombi/base/text.h"
#include "kombi/services/box_look.h"

namespace kombi {

// Shows items as the list box does, each after its mark, "[x]" when ticked
// and "[ ]" when not (checked[i] for item i; missing marks are unticked).
// The bar moves as in the list box; Space ticks or unticks the item under
// the bar, and so does a right click on an item. Enter (or a right click off
// the items) confirms: the marks as the user left them, one for each item.
// Esc (or both buttons) cancels: nothing, and nothing the caller holds
// has changed.
std::optional<std::vector<bool>> check_list(Cp437Text title, Cp437List items,
                                            const std::vector<bool>& checked, BoxArea area,
                                            BoxLook look = {});

// The same with one mark, "(•)" before the selected item (counted from 0;
// none when selected is beyond the list) and "( )" before the others, the
// bar starting on it. Space moves the mark to the item under the bar; Enter
// confirms the marked item, a right click on an item marks and confirms it.
// The item marked, or nothing when the user cancels or marked none.
std::optional<std::size_t> radio_list(Cp437Text title, Cp437List items, std::size_t selected, BoxArea area,
                                      BoxLook look = {});

}  // namespace kombi
