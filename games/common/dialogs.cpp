#include "games/common/dialogs.h"

#include <algorithm>

#include "games/common/amounts.h"
#include "kombi/box.h"
#include "kombi/choice_box.h"
#include "kombi/colorattr.h"
#include "kombi/menu.h"
#include "kombi/message_box.h"
#include "kombi/qfill.h"
#include "kombi/qprint.h"
#include "kombi/screen.h"
#include "kombi/startup.h"
#include "kombi/text.h"
#include "kombi/window.h"

namespace kombi::games {

using namespace kombi::literals;

namespace {

constexpr int16_t medium_shade = 0xB1;  // ▒

// The column that centres a box of width on the screen (at least 3, so that a
// shadow to the left still fits).
int16_t centred_col(std::size_t width) {
    const auto col = static_cast<int16_t>((screen_columns - static_cast<int16_t>(width)) / 2 + 1);
    return std::max<int16_t>(col, 3);
}

}  // namespace

int16_t choose(int16_t row, int16_t col, std::string_view title, const std::vector<std::string>& items) {
    std::size_t longest = title.size();
    for (const auto& item : items) longest = std::max(longest, item.size());
    for (std::size_t i = 0; i < items.size(); ++i) menu_items(static_cast<int>(i + 1)) = items[i];
    menu_title = std::string(title);
    menu_count = static_cast<int16_t>(items.size());
    menu_start = 1;
    menu_row = row;
    menu_col = col;
    menu_width = static_cast<int16_t>(longest + 6);
    menu_attr = scheme_window;
    menu_bar_attr = scheme_bright;
    menu_frame = frame_double;
    menu_shadow = shadow_lower_left;
    menu_zoom = zoom_from_centre;
    menu_choice = 0;
    MENU();
    return menu_choice;
}

void tell(std::string_view title, const std::vector<std::string>& lines) {
    // The box is as wide as its longest line; widen one line with blanks on
    // both sides where the title needs more room.
    std::vector<std::string> shown = lines;
    if (shown.empty()) shown.emplace_back();
    auto longest = std::max_element(shown.begin(), shown.end(),
                                    [](const auto& a, const auto& b) { return a.size() < b.size(); });
    const std::size_t needed = title.size() + 2;
    if (longest->size() < needed) {
        const std::size_t extra = needed - longest->size();
        *longest = std::string(extra / 2, ' ') + *longest + std::string(extra - extra / 2, ' ');
    }
    const auto width = longest->size() + 2;
    const auto height = static_cast<int16_t>(shown.size() + 2);
    MESSAGEBOX(static_cast<int16_t>((screen_rows - height) / 2 + 1), centred_col(width), title, shown,
               static_cast<int16_t>(shown.size()), scheme_window);
}

std::string ask_text(std::string_view title, std::string_view question, std::string_view label, int16_t width,
                     std::string_view charset) {
    // The box is as wide as its longest line and does not count the field:
    // a blank middle line as long as label and field keeps the field inside.
    const std::string spacer(label.size() + static_cast<std::size_t>(width) + 1, ' ');
    const std::vector<std::string> lines = {std::string(question), spacer, std::string(label)};
    const std::size_t inside = std::max({question.size(), spacer.size(), title.size() + 2});
    std::string text;
    int16_t field_width = width;
    INPUTBOX(9, centred_col(inside + 2), lines, title, text, charset, field_width);
    return text;
}

std::optional<int32_t> ask_amount(std::string_view title, std::string_view question, std::string_view label) {
    return parse_amount(ask_text(title, question, label, 9, numeric_chars));
}

bool confirm(std::string_view title, std::string_view question) {
    const std::size_t width = std::max<std::size_t>(question.size(), 22) + 4;
    const std::string padded = std::string(question) + std::string(width - 4 - question.size(), ' ');
    return CHOICEBOX(10, centred_col(width), title, padded, "", " Ja "_cp437, " Nein "_cp437, "",
                     scheme_window, scheme_bright) == 1;
}

void paint_backdrop(std::string_view title) {
    QFILL(1, 1, 1, screen_columns, ' ', scheme_window);
    QPRINTC(1, 1, screen_columns, title, scheme_window);
    QFILL(2, 1, screen_rows - 1, screen_columns, medium_shade, colour_attr(colour::cyan, colour::blue));
}

}  // namespace kombi::games
