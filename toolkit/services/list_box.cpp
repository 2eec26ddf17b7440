/*
 * Runs the shared bar list as a plain one, without marks, and returns the chosen index, or nothing
 * when unconfirmed or when the list is empty.
 */
#include "kombi/services/list_box.h"

#include <vector>

#include "toolkit/services/bar_list.h"

namespace kombi {

std::optional<std::size_t> choose_from_list(Cp437Text title, Cp437List items, BoxArea area, std::size_t start,
                                            BoxLook look) {
    std::vector<bool> no_marks;
    const ListEnd end = run_bar_list(title, items, area, look, start, ListKind::plain, no_marks);
    if (!end.confirmed || items.empty()) return std::nullopt;
    return end.current;
}

}  // namespace kombi
