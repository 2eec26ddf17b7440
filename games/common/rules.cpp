#include "games/common/rules.h"

#include <string>
#include <vector>

#include "kombi/services/text_view.h"

namespace kombi::games {

namespace {

constexpr BoxArea rules_area{3, 4, 20, 72};  // over the whole board
constexpr std::size_t margin = 1;            // a blank before each line, inside the frame

}  // namespace

void show_rules(std::string_view title, std::string_view text) {
    const auto inside = static_cast<std::size_t>(rules_area.width - 2);
    std::vector<std::string> lines = wrap_text(text, inside - 2 * margin - 1);  // and the scroll bar
    for (std::string& line : lines) line.insert(0, margin, ' ');
    view_text(title, lines, rules_area);
}

}  // namespace kombi::games
