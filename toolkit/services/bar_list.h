// The list with a bar that the list box, the check list and the radio list
// run: a box that scrolls over the items, the bar moved by keys, letters and
// the mouse, and marks in front of the items where the list has them.
#pragma once

#include <cstddef>
#include <vector>

#include "kombi/base/text.h"
#include "kombi/services/box_look.h"

namespace kombi {

// What marks the items carry and what choosing does: a plain list chooses
// the item under the bar; a check list's Space toggles an item and Enter
// confirms them all; a radio list's Space marks one item alone and Enter
// confirms it.
enum class ListKind { plain, check, radio };

struct ListEnd {
    bool confirmed;       // false for Esc and both buttons
    std::size_t current;  // the item under the bar, or the one chosen
};

// Runs the list until the user confirms or cancels; marks (one for each
// item, for a check or a radio list) are changed as the user goes.
ListEnd run_bar_list(Cp437Text title, Cp437List items, BoxArea area, BoxLook look, std::size_t start,
                     ListKind kind, std::vector<bool>& marks);

}  // namespace kombi
