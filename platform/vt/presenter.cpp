#include "platform/vt/presenter.h"

#include <algorithm>
#include <string_view>

#include "kombi/base/pc.h"

namespace kombi::terminal {

namespace {

constexpr std::string_view hide_cursor = "\x1b[?25l";
constexpr std::string_view show_cursor = "\x1b[?25h";
constexpr std::string_view reset = "\x1b[0m";
constexpr std::string_view clear = "\x1b[2J";

// How many frames in passing may leave blanks after a clear unsent: a
// seventh of a second of the display's frames.
constexpr int blank_deferral_frames = 10;

// A change of at most this many bytes is drawn with the cursor showing.
constexpr std::size_t small_change_bytes = 16;

bool on_screen(int row, int col) {
    return row >= 1 && row <= pc::text_rows && col >= 1 && col <= pc::text_columns;
}

MoveOrigin origin_of(const PictureView& view) { return {view.window_row(1) - 1, view.window_col(1) - 1}; }

bool monochrome_output(AttributeMeaning meaning) { return meaning != AttributeMeaning::colors; }

// DECSCUSR: 2 a steady block, 4 a steady underline. The Linux console's
// cursor types: 6 a block, 2 an underline.
int shape_of(const TextCursor& cursor) { return cursor.block ? 2 : 4; }
int console_type_of(const TextCursor& cursor) { return cursor.block ? 6 : 2; }

}  // namespace

Presenter::Presenter(TerminalCapabilities capabilities)
    : capabilities_(capabilities), glyphs_(capabilities.charset, capabilities.line_drawing) {
    shown_.fill(unknown_look);
}

void Presenter::invalidate() {
    clear_pending_ = true;
    pen_ = Pen{};
    cursor_shown_ = CursorShown::unknown;
    cursor_shape_ = 0;
}

void Presenter::show_in(const PictureView& view) {
    if (view == view_) return;
    view_ = view;
    invalidate();
}

void Presenter::skip_hidden_rows() {
    for (int row = 1; row <= pc::text_rows; ++row) {
        if (view_.shows(row, 1)) continue;
        const std::ptrdiff_t first = std::ptrdiff_t{row - 1} * pc::text_columns;
        std::copy(wanted_.begin() + first, wanted_.begin() + first + pc::text_columns,
                  shown_.begin() + first);
    }
}

void Presenter::present(const Frame& frame, std::string& out, std::size_t budget) {
    const AttributeMeaning meaning = attribute_meaning(frame.monochrome_attributes, capabilities_.monochrome);
    if (meaning != looks_.meaning()) {
        // The same style byte means something else now: every cell is sent again.
        shown_.fill(unknown_look);
        looks_ = LookTable(meaning);
        looks_known_ = false;
    }
    take_looks(frame);
    skip_hidden_rows();

    if (clear_pending_ || wanted_ != shown_) {
        // The cursor is hidden while cells are drawn, but for a small change
        // (a typed character): there the hide and the show would cost more
        // than the cells, and the cursor's trip is too short to be seen.
        const bool shown = cursor_shown_ == CursorShown::shown;
        if (!shown && cursor_shown_ != CursorShown::hidden) {
            out.append(hide_cursor);
            cursor_shown_ = CursorShown::hidden;
        }
        const std::size_t cells_at = out.size();
        complete_ = repaint_cells(out, budget, frame.in_passing);
        if (shown && (!complete_ || out.size() - cells_at > small_change_bytes)) {
            out.insert(cells_at, hide_cursor);
            cursor_shown_ = CursorShown::hidden;
        }
    } else {
        complete_ = true;
    }
    // The cursor shows once every cell is right.
    if (complete_) place_text_cursor(frame.cursor, out);
}

void Presenter::take_looks(const Frame& frame) {
    if (!looks_known_) {
        cells_ = frame.cells;
        for (std::size_t i = 0; i < cells_.size(); ++i) wanted_[i] = looks_.look(cells_[i]);
        looks_known_ = true;
        mouse_at_ = -1;
    } else if (frame.cells != cells_) {
        // Most frames change a few rows, if any: only their cells are looked up.
        for (std::size_t first = 0; first < cells_.size(); first += pc::text_columns) {
            const auto row = static_cast<std::ptrdiff_t>(first);
            if (std::equal(frame.cells.begin() + row, frame.cells.begin() + row + pc::text_columns,
                           cells_.begin() + row))
                continue;
            for (std::size_t i = first; i < first + pc::text_columns; ++i) {
                if (frame.cells[i] == cells_[i]) continue;
                cells_[i] = frame.cells[i];
                wanted_[i] = looks_.look(cells_[i]);
            }
        }
    }
    int mouse = -1;
    if (frame.mouse_cursor && on_screen(frame.mouse_cursor->row, frame.mouse_cursor->col))
        mouse = (frame.mouse_cursor->row - 1) * pc::text_columns + (frame.mouse_cursor->col - 1);
    if (mouse_at_ >= 0 && mouse_at_ != mouse) wanted_[mouse_at_] = looks_.look(cells_[mouse_at_]);
    if (mouse >= 0) wanted_[mouse] = look_of(cells_[mouse], looks_.meaning(), true);
    mouse_at_ = mouse;
}

PaintRules Presenter::paint_rules() const {
    return {looks_.meaning(),
            capabilities_.true_color,
            capabilities_.erase_characters,
            capabilities_.repeat_character,
            capabilities_.repeat_ascii,
            &glyphs_,
            origin_of(view_)};
}

bool Presenter::repaint_cells(std::string& out, std::size_t budget, bool in_passing) {
    if (clear_pending_) {
        out.reserve(out.size() + std::size_t{8} * 1024);
        pen_.rendition = Rendition{};
        pen_.rendition_known = true;
        pen_.spot = CursorSpot{};  // the clear does not say where the cursor went
        if (monochrome_output(looks_.meaning())) {
            // The cleared terminal shows blanks in its own colours, which is
            // what a plain blank looks like on a monochrome output.
            out.append(reset);
            out.append(clear);
            shown_.fill(look_of(pc::blank_cell, AttributeMeaning::monochrome, false));
        } else if (capabilities_.erase_characters) {
            // A terminal whose erases take the background colour is cleared
            // in black: every cell then shows the blank of a fresh screen,
            // which need not be sent again, and nothing stale stays around
            // the picture on a larger terminal. The reset and the black go
            // in one SGR.
            const uint16_t blank = looks_.look(pc::blank_cell);
            SgrText sgr;
            pen_.rendition =
                sgr_for(nullptr, style_of(blank, looks_.meaning()), capabilities_.true_color, sgr);
            out.append(sgr.bytes.data(), sgr.size);
            out.append(clear);
            shown_.fill(blank);
        } else {
            // Elsewhere the clear leaves the terminal's own background, which
            // may be any colour: every cell is sent.
            out.append(reset);
            out.append(clear);
            shown_.fill(unknown_look);
            blanks_deferred_for_ = blank_deferral_frames;
        }
        clear_pending_ = false;
    }
    // What the rows are painted against: the cells still unknown that hold
    // the blank are taken as shown while blanks wait.
    const uint16_t blank = looks_.look(pc::blank_cell);
    const bool defer = in_passing && blanks_deferred_for_ > 0;
    blanks_deferred_for_ = defer ? blanks_deferred_for_ - 1 : 0;
    pc::PageCells deferred_basis;
    const pc::PageCells* basis = &shown_;
    if (defer) {
        deferred_basis = shown_;
        for (std::size_t i = 0; i < deferred_basis.size(); ++i)
            if (deferred_basis[i] == unknown_look && wanted_[i] == blank) deferred_basis[i] = blank;
        basis = &deferred_basis;
    }
    const PaintRules rules = paint_rules();
    const std::size_t start = out.size();
    bool complete = true;
    for (int row = view_.first_row; row <= view_.last_row; ++row) {
        // Whole rows only, from the top, within the budget (but at least one
        // that changed); the rest follows with the next frame.
        const std::ptrdiff_t first = std::ptrdiff_t{row - 1} * pc::text_columns;
        if (std::equal(wanted_.begin() + first, wanted_.begin() + first + pc::text_columns,
                       basis->begin() + first))
            continue;
        const std::size_t before = out.size();
        const Pen pen_before = pen_;
        paint_row(*basis, wanted_, row, rules, pen_, out);
        if (out.size() - start > budget && before > start && out.size() > before) {
            out.resize(before);
            pen_ = pen_before;
            complete = false;
            break;
        }
        for (auto i = static_cast<std::size_t>(first); i < static_cast<std::size_t>(first + pc::text_columns);
             ++i)
            if (!defer || (*basis)[i] != blank || shown_[i] != unknown_look) shown_[i] = wanted_[i];
    }
    if (pen_.line_drawing) {
        // Whatever is written between two frames is text.
        out.append(line_drawing_off);
        pen_.line_drawing = false;
    }
    return complete;
}

void Presenter::place_text_cursor(const TextCursor& cursor, std::string& out) {
    // A cursor off the screen cannot be shown where it is: it is hidden.
    if (!cursor.visible || !view_.shows(cursor.row, cursor.col)) {
        if (cursor_shown_ != CursorShown::hidden) {
            out.append(hide_cursor);
            cursor_shown_ = CursorShown::hidden;
        }
        return;
    }
    MoveText move;
    cursor_move(pen_.spot, cursor.row, cursor.col, move, origin_of(view_));
    out.append(move.bytes.data(), move.size);
    pen_.spot = {cursor.row, cursor.col};
    const int shape = shape_of(cursor);
    if (shape != cursor_shape_) {
        out.append(capabilities_.console_cursor ? "\x1b[?" : "\x1b[");
        out += static_cast<char>('0' + (capabilities_.console_cursor ? console_type_of(cursor) : shape));
        out.append(capabilities_.console_cursor ? "c" : " q");
        cursor_shape_ = shape;
        shape_sent_ = true;
    }
    if (cursor_shown_ != CursorShown::shown) {
        out.append(show_cursor);
        cursor_shown_ = CursorShown::shown;
    }
}

}  // namespace kombi::terminal
