/*
 * Runs the shared bar list on a local vector of marks and hands back a result only on
 * confirmation, so a cancel changes nothing for the caller.
 */
#include "kombi/services/check_list.h"

#include "toolkit/services/bar_list.h"

namespace kombi {

std::optional<std::vector<bool>> check_list(Cp437Text title, Cp437List items,
                                            const std::vector<bool>& checked, BoxArea area, BoxLook look) {
    // One mark per item: missing ones start unchecked, surplus ones are dropped.
    std::vector<bool> marks = checked;
    marks.resize(items.size(), false);
    if (!run_bar_list(title, items, area, look, 0, ListKind::check, marks).confirmed) return std::nullopt;
    return marks;
}

std::optional<std::size_t> radio_list(Cp437Text title, Cp437List items, std::size_t selected, BoxArea area,
                                      BoxLook look) {
    std::vector<bool> marks(items.size(), false);
    if (selected < items.size()) marks[selected] = true;
    if (!run_bar_list(title, items, area, look, selected, ListKind::radio, marks).confirmed)
        return std::nullopt;
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (marks[i]) return i;
    // Confirmed with no item marked: the caller cannot tell this from a cancel.
    return std::nullopt;
}

}  // namespace kombi
