#include "kombi/services/dialogs.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kombi/interaction/menu.h"
#include "kombi/screen/screen.h"
#include "kombi/services/choice_box.h"
#include "kombi/services/message_box.h"
#include "kombi/startup/startup.h"
#include "kombi/window/window.h"
#include "toolkit/services/choice_box_opening.h"

namespace kombi::dialogs {

namespace {

// The column that centres a box of width on the screen, at least 3, so that a
// shadow to the left still fits.
int16_t centered_col(std::size_t width) {
    const auto col = static_cast<int16_t>((screen_columns - static_cast<int>(width)) / 2 + 1);
    return std::max<int16_t>(col, 3);
}

constexpr int16_t ask_row = 9;
constexpr int16_t confirm_row = 10;

}  // namespace

int16_t choose(int16_t row, int16_t col, Cp437Text title, Cp437List items, int16_t start) {
    if (items.empty()) return 0;
    std::size_t longest = title.size();
    for (const Cp437Text item : items) longest = std::max(longest, item.size());
    // Item 1 up to the table's end; a longer list is the menu's own error 9.
    for (std::size_t i = 0; i < items.size(); ++i) menu_items(static_cast<int>(i + 1)) = items[i];
    menu_title = title;
    menu_count = static_cast<int16_t>(items.size());
    menu_start = start >= 1 && static_cast<std::size_t>(start) <= items.size() ? start : int16_t{1};
    menu_row = row;
    menu_col = col;
    menu_width = static_cast<int16_t>(longest + 6);
    menu_attr = scheme_window;
    menu_bar_attr = scheme_bright;
    menu_frame = frame_double;
    menu_shadow = shadow_lower_left;
    menu_zoom = zoom_from_center;
    menu_choice = 0;
    MENU();
    return menu_choice;
}

void tell(Cp437Text title, Cp437List lines) {
    // The box is as wide as its longest line; widen one line with blanks on
    // both sides where the title needs more room.
    std::vector<std::string> shown;
    for (const Cp437Text line : lines) shown.emplace_back(line.view());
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
    MESSAGEBOX(static_cast<int16_t>((screen_rows - height) / 2 + 1), centered_col(width), title, shown,
               static_cast<int16_t>(shown.size()), scheme_window);
}

std::string ask_text(Cp437Text title, Cp437Text question, Cp437Text label, int16_t width, Cp437Text charset,
                     Cp437Text note) {
    // INPUTBOX makes room for its field; the middle line, the note padded
    // with blanks, makes room for the title, which would otherwise run over
    // the corners.
    std::string middle(note);
    if (middle.size() < title.size() + 2) {
        const std::size_t extra = title.size() + 2 - middle.size();
        middle = std::string(extra / 2, ' ') + middle + std::string(extra - extra / 2, ' ');
    }
    const std::vector<std::string> lines = {std::string(question), middle, std::string(label)};
    const std::size_t inside =
        std::max({question.size(), middle.size(),
                  label.size() + static_cast<std::size_t>(std::max<int16_t>(width, 0))});
    std::string text;
    int16_t field_width = width;
    INPUTBOX(ask_row, centered_col(inside + 2), lines, title, text, charset, field_width);
    return text;
}

bool confirm(Cp437Text title, Cp437Text question, Cp437Text yes, Cp437Text no, Opening opening) {
    // Wide enough for both buttons apart, and for the title. The blank
    // second line gives the width, so that the box centres the question in
    // its line as a message box does.
    const std::size_t inside = std::max({question.size(), yes.size() + no.size() + 8, title.size() + 2});
    const std::string blank(inside, ' ');
    const int16_t first = opening == Opening::on_no ? 2 : 1;
    return choice_box_opening_on(first, confirm_row, centered_col(inside + 4), title, question, blank, yes,
                                 no, "", scheme_window, scheme_bright) == 1;
}

}  // namespace kombi::dialogs
