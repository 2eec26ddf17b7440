// The text view: the rows of the text from the first shown, redrawn when the
// view moves, with the scroll bar and the position in the frame.
#include "kombi/services/text_view.h"

#include "kombi/base/decimal.h"
#include "toolkit/interaction/mouse_choice.h"
#include "toolkit/services/scroll_box.h"

namespace kombi {

namespace {

// Rows past the last line are written blank, so nothing of the previous view stays in them. A text
// that fits gets neither scroll bar nor position.
void show_text(ScrollBox& box, const Cp437List& lines) {
    for (int16_t i = 0; i < box.rows(); ++i) {
        const std::size_t line = box.first + static_cast<std::size_t>(i);
        box.show_row(static_cast<int16_t>(box.top + 1 + i), line < lines.size() ? lines[line] : "");
    }
    if (!box.scrolls()) return;
    box.show_scroll_bar();
    // Cannot pass count, since moved keeps first at or below last_first: 100 lines in 10 rows end
    // at " 91-100/100 ".
    const std::size_t last = box.first + static_cast<std::size_t>(box.rows());
    std::string where = " ";
    where += decimal(static_cast<int32_t>(box.first + 1)).view();
    where += '-';
    where += decimal(static_cast<int32_t>(last)).view();
    where += '/';
    where += decimal(static_cast<int32_t>(box.count)).view();
    where += ' ';
    box.show_bottom_text(where);
}

// The first line after a move of by lines, inside the text.
std::size_t moved(const ScrollBox& box, long by) {
    const long first = static_cast<long>(box.first) + by;
    // Must come before the cast, where a negative value would turn huge and land at the end. With
    // 25 lines in 10 rows, a page down from 12 gives 22, cut to 15.
    if (first < 0) return 0;
    return static_cast<std::size_t>(first) > box.last_first() ? box.last_first()
                                                              : static_cast<std::size_t>(first);
}

}  // namespace

// The outer loop draws, the inner one takes input until the first line really changes, so keys
// without effect redraw nothing.
void view_text(Cp437Text title, Cp437List lines, BoxArea area, BoxLook look) {
    ScrollBox box = open_scroll_box(title, area, look, lines.size());
    const long page = box.rows();
    // Read before the first wait, so that a button still held from earlier is no press.
    MouseState mouse = mouse_now();
    for (;;) {
        show_text(box, lines);
        const std::size_t before = box.first;
        do {
            const Input input = next_input(mouse);
            long by = 0;
            switch (input.command) {
                case Command::up: by = -1; break;
                case Command::down: by = 1; break;
                case Command::page_up: by = -page; break;
                case Command::page_down:
                case Command::space: by = page; break;
                // The whole count is more than enough either way; moved cuts it to the first or
                // last view.
                case Command::home: by = -static_cast<long>(box.count); break;
                case Command::end: by = static_cast<long>(box.count); break;
                case Command::enter:
                case Command::esc: box.close(); return;
                case Command::take:
                case Command::cancel:
                    // Moving the mouse with the button held brings the same command again, but not
                    // as a press, and must not close the view.
                    if (!input.pressed) break;
                    pause_before_mouse_close();
                    box.close();
                    return;
                case Command::point:
                    if (input.pressed) by = scroll_bar_step(box, input.row, input.col);
                    break;
                case Command::wheel:
                    if (box.covers(input.row, input.col)) by = wheel_lines * input.wheel;
                    break;
                default: break;
            }
            box.first = moved(box, by);
        } while (box.first == before);
    }
}

// Each newline ends a paragraph, and an empty paragraph still gives one empty line, as does an
// empty text or a newline at the very end. A width of 0 gives no lines.
std::vector<std::string> wrap_text(std::string_view text, std::size_t width) {
    std::vector<std::string> lines;
    if (width == 0) return lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        std::string_view paragraph =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        do {
            std::size_t cut = paragraph.size();
            if (cut > width) {
                // The search includes the cell just past the width, as a blank there leaves a full
                // line: "one two three" at width 7 gives "one two" and "three". Without a blank,
                // or with one only at the very start, which would give an empty line, the word is
                // split at the width.
                const std::size_t blank = paragraph.rfind(' ', width);
                cut = blank != std::string_view::npos && blank > 0 ? blank : width;
            }
            std::string_view line = paragraph.substr(0, cut);
            while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
            lines.emplace_back(line);
            paragraph.remove_prefix(cut);
            // The blanks where a line was cut begin no line.
            while (!paragraph.empty() && paragraph.front() == ' ') paragraph.remove_prefix(1);
        } while (!paragraph.empty());
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace kombi
