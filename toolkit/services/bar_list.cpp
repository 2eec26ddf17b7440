/*
 * Runs a scrolling list in a box until the user takes an item or gives up. One loop turns each key
 * or mouse input into a move of the bar, a scroll, a mark or an end, and closes the box before it
 * returns. The view's first line and the bar's item change together, so that the bar stays in
 * sight, and a changed view is drawn anew. Marks go straight into the caller's vector, so those
 * made before Esc or a cancel remain.
 */
#include "toolkit/services/bar_list.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "toolkit/interaction/mouse_choice.h"
#include "toolkit/services/scroll_box.h"

namespace kombi {

namespace {

using namespace kombi::literals;

// Folds the ASCII letters alone; other codes, such as umlauts, must match exactly.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

class BarList {
public:
    BarList(ScrollBox box, Cp437List items, ListKind kind, std::vector<bool>& marks, std::size_t start)
        : box_(box), items_(items), kind_(kind), marks_(marks) {
        // A start beyond the list falls back to the first item. The full drawing must follow,
        // since a move within the view changes highlights but writes no text.
        move_to(start < items.size() ? start : 0);
        show_all();
    }

    std::size_t current() const { return current_; }
    bool empty() const { return items_.empty(); }

    // The bar on item, the view moved as little as keeps it in sight.
    void move_to(std::size_t item) {
        if (empty()) return;
        // Any index past the end means the last item, which the End key relies on.
        if (item >= items_.size()) item = items_.size() - 1;
        const std::size_t before = box_.first;
        const auto rows = static_cast<std::size_t>(box_.rows());
        if (item < box_.first) box_.first = item;
        // With 10 rows and item 12 the view starts at 3, which puts the item on the bottom row.
        if (item >= box_.first + rows) box_.first = item - rows + 1;
        if (box_.first != before) {
            current_ = item;
            show_all();
            return;
        }
        // The old row is cleared while current_ still names it; a move to the same item ends with
        // the bar on again.
        box_.highlight(box_.row_of(current_), false);
        current_ = item;
        box_.highlight(box_.row_of(current_), true);
    }

    void move_by(long by) {
        if (empty()) return;
        const long item = static_cast<long>(current_) + by;
        move_to(item < 0 ? 0 : static_cast<std::size_t>(item));
    }

    // The view moved by lines, the bar kept inside it.
    void scroll_by(long by) {
        if (empty()) return;
        const long first = static_cast<long>(box_.first) + by;
        const std::size_t wanted = first < 0 ? 0 : static_cast<std::size_t>(first);
        box_.first = wanted > box_.last_first() ? box_.last_first() : wanted;
        const auto rows = static_cast<std::size_t>(box_.rows());
        if (current_ < box_.first) current_ = box_.first;
        if (current_ >= box_.first + rows) current_ = box_.first + rows - 1;
        show_all();
    }

    // The view and the bar moved by a page of lines, both inside the list.
    void page_by(long by) {
        if (empty()) return;
        const auto clamp = [](long value, std::size_t most) {
            // The sign is tested before the cast, as a negative value would become a huge index.
            return value < 0 ? std::size_t{0} : std::min(static_cast<std::size_t>(value), most);
        };
        box_.first = clamp(static_cast<long>(box_.first) + by, box_.last_first());
        // The bar is limited on its own, so it can still travel when the view cannot: in a list of
        // 30, a page of 10 takes it from 23 to 29.
        current_ = clamp(static_cast<long>(current_) + by, items_.size() - 1);
        const auto rows = static_cast<std::size_t>(box_.rows());
        if (current_ < box_.first) current_ = box_.first;
        if (current_ >= box_.first + rows) current_ = box_.first + rows - 1;
        show_all();
    }

    // The next item after the bar whose text starts with c, round the end.
    void jump_to_letter(char c) {
        // Counting from 1 up to the size tries the bar's own item last: with 3 items and the bar
        // on 2 the order is 0, 1, 2. An empty list never reaches the modulo.
        for (std::size_t step = 1; step <= items_.size(); ++step) {
            const std::size_t item = (current_ + step) % items_.size();
            const std::string_view text = items_[item];
            if (!text.empty() && lower(text.front()) == lower(c)) {
                move_to(item);
                return;
            }
        }
    }

    void mark(std::size_t item) {
        // Item must be a valid index here; the callers check that. A check list toggles one mark,
        // a radio list clears all others.
        if (kind_ == ListKind::check) marks_[item] = !marks_[item];
        if (kind_ == ListKind::radio) {
            for (std::size_t i = 0; i < marks_.size(); ++i) marks_[i] = i == item;
        }
        show_all();
    }

    std::size_t item_at(int16_t row) const { return box_.item_at(row); }
    bool covers(int16_t row, int16_t col) const { return box_.covers(row, col); }
    int scroll_bar_step(int16_t row, int16_t col) const { return kombi::scroll_bar_step(box_, row, col); }
    bool on_scroll_bar(int16_t row, int16_t col) const {
        // The bar lies in the box's rightmost column and counts only while the list scrolls.
        return box_.scrolls() && col == box_.left + box_.width - 1 && box_.item_at(row) < items_.size();
    }
    void close() const { box_.close(); }

private:
    void show_all() const {
        for (int16_t i = 0; i < box_.rows(); ++i) {
            const std::size_t item = box_.first + static_cast<std::size_t>(i);
            const auto row = static_cast<int16_t>(box_.top + 1 + i);
            // Rows below the last item are written as empty text.
            box_.show_row(row, item < items_.size() ? row_text(item) : std::string());
            box_.highlight(row, item == current_ && !empty());
        }
        box_.show_scroll_bar();
    }

    std::string row_text(std::size_t item) const {
        std::string text;
        if (kind_ == ListKind::check) text = marks_[item] ? "[x] " : "[ ] ";
        if (kind_ == ListKind::radio) text = marks_[item] ? "(•) "_cp437 : "( ) ";
        text = " " + text;
        text += items_[item];
        return text;
    }

    ScrollBox box_;
    Cp437List items_;
    ListKind kind_;
    std::vector<bool>& marks_;
    std::size_t current_ = 0;
};

// A right click: on an item it moves the bar there; a check list then marks
// it and stays open, a radio list marks it and ends, a plain list ends
// (unless it is empty). True where the list ends.
bool takes_pointed(BarList& list, ListKind kind, std::size_t pointed, bool on_item) {
    if (on_item) list.move_to(pointed);
    if (kind == ListKind::check && on_item) {
        list.mark(pointed);
        return false;
    }
    if (kind == ListKind::radio && on_item) list.mark(pointed);
    return !(kind == ListKind::plain && list.empty());
}

}  // namespace

ListEnd run_bar_list(Cp437Text title, Cp437List items, BoxArea area, BoxLook look, std::size_t start,
                     ListKind kind, std::vector<bool>& marks) {
    // Fitted before the list is built, because drawing a row already reads its mark. Marks within
    // the new size are kept, added ones start unset.
    if (marks.size() != items.size()) marks.resize(items.size(), false);
    BarList list(open_scroll_box(title, area, look, items.size()), items, kind, marks, start);
    const long page = area.height - 2;
    MouseState mouse = mouse_now();
    for (;;) {
        const Input input = next_input(mouse);
        // Worked out for every input, but only the mouse commands use it.
        const std::size_t pointed = list.item_at(input.row);
        const bool on_item = pointed < items.size();
        switch (input.command) {
            case Command::up: list.move_by(-1); break;
            case Command::down: list.move_by(1); break;
            case Command::page_up: list.page_by(-page); break;
            case Command::page_down: list.page_by(page); break;
            case Command::home: list.move_to(0); break;
            case Command::end: list.move_to(items.size()); break;
            case Command::character: list.jump_to_letter(input.character); break;
            case Command::space:
                if (kind != ListKind::plain && !list.empty()) list.mark(list.current());
                break;
            case Command::enter:
                // An empty plain list has nothing to take, so Enter leaves it open; an empty check
                // or radio list ends with index 0.
                if (kind == ListKind::plain && list.empty()) break;
                list.close();
                return {true, list.current()};
            case Command::esc: list.close(); return {false, list.current()};
            case Command::cancel:
                if (!input.pressed) break;
                pause_before_mouse_close();
                list.close();
                return {false, list.current()};
            case Command::point:
                if (list.on_scroll_bar(input.row, input.col)) {
                    // Scrolling needs a press, while the bar follows the pointer over the items
                    // without one.
                    if (input.pressed) list.scroll_by(list.scroll_bar_step(input.row, input.col));
                } else if (on_item) {
                    list.move_to(pointed);
                }
                break;
            case Command::wheel:
                if (list.covers(input.row, input.col)) list.scroll_by(wheel_lines * input.wheel);
                break;
            case Command::take:
                // The press is tested first because takes_pointed changes marks: without that
                // order, inputs lacking a press would toggle a check item too.
                if (!input.pressed || !takes_pointed(list, kind, pointed, on_item)) break;
                pause_before_mouse_close();
                list.close();
                return {true, list.current()};
            default: break;
        }
    }
}

}  // namespace kombi
