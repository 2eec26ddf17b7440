// The presenter: mirrors the first page of video memory onto the terminal.
// It turns a frame (2000 cell words, the text cursor, the mouse cursor) into
// the bytes that bring the terminal from the last frame it was sent to this
// one: only changed cells, short cursor moves, colour changes only where the
// colour changes.
//
// The picture stands where its view puts it (presenter_view.h: centred in a
// larger terminal, one row given way on a terminal of 24) and nothing is
// written outside the cells shown. Every code shows as its code-page-437 glyph in UTF-8,
// or under an 8-bit locale as glyph_set.h tells (the line-drawing set is left
// again at the end of every frame);
// attributes become colours as colors.h describes (16 colours, the VGA
// palette in true colour, or the monochrome display's intensity, underline,
// reverse and blink). The presenter remembers what the terminal shows, cell
// by cell, and where the cursor and the pen are: a run of changed cells goes
// out in one piece, a few unchanged cells are sent again where that is
// shorter than moving over them, runs of one character are repeated (REP)
// and runs of blanks erased (ECH) where the terminal allows it.
//
// The text cursor is hidden while cells are drawn and shown again at its
// place afterwards; its shape (DECSCUSR: a steady block or a steady
// underline; on the Linux console its own cursor type, which reads DECSCUSR's
// final letter as text) is sent only when it changes, and a cursor placed off the screen
// stays hidden. The mouse cursor shows the cell under it in inverted colours
// (colors.h); video memory never sees it. A full repaint resets the pen and
// clears the whole terminal in its default colours, so that nothing stale
// stays around the picture on a larger terminal, then sends every cell the
// clear did not leave right. Where the clear leaves the terminal's own
// background (no ECH), a blank there shows much as the PC's black blank: in
// frames taken in passing after the clear, while the program still draws
// (a title filling the screen), cells holding that blank are left for
// later, since most are drawn over a frame later; they go out with the
// first frame taken while the program waits, or after a few frames at most.
//
// Whatever else is written to the terminal between two frames (a message, a
// reset of its modes) leaves the presenter's memory wrong: call invalidate().
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/common/picture_view.h"
#include "platform/vt/colors.h"
#include "platform/vt/glyph_set.h"
#include "platform/vt/locale_charset.h"
#include "platform/vt/presenter_painter.h"

namespace kombi::terminal {

struct TerminalCapabilities {
    bool true_color = false;        // COLORTERM says truecolor or 24bit
    bool monochrome = false;        // no colour at all: intensity, underline, reverse, blink
    bool erase_characters = false;  // ECH (CSI n X) is safe: it erases in the current background
    bool repeat_character = false;  // REP (CSI n b) is safe, for any printed character
    LocaleCharset charset = LocaleCharset::utf8;  // what the terminal's text is written in
    bool line_drawing = false;                    // DEC special graphics, for an 8-bit or ASCII locale
    bool console_cursor = false;  // the Linux console's cursor type (CSI ? n c) in place of DECSCUSR
    bool repeat_ascii = false;    // REP is safe after a character of one ASCII byte (tmux)
};

struct TextCursor {
    bool visible = false;
    int16_t row = 1;  // counted from 1
    int16_t col = 1;
    bool block = false;  // start line in the top half of the cell: a block; else an underline
    bool operator==(const TextCursor&) const = default;
};

struct Frame {
    pc::PageCells cells{};               // character + 256 x attribute, reading order
    bool monochrome_attributes = false;  // mode 7: attributes mean intensity, underline, reverse
    TextCursor cursor{};
    std::optional<pc::CellPosition> mouse_cursor;  // the inverted cell, if shown
    // Taken while the program draws (at the end of a display frame), not
    // while it waits: cells that still hold the blank the terminal's clear
    // shows need not go out yet (see Presenter).
    bool in_passing = false;
};

class Presenter {
public:
    explicit Presenter(TerminalCapabilities capabilities);

    // Appends to out the bytes that show frame, given what was presented
    // before. Appends nothing when nothing changed. Past budget bytes the
    // rows still to send wait for the next call, and the cursor with them.
    void present(const Frame& frame, std::string& out, std::size_t budget = SIZE_MAX);
    // False while rows of the last frame are still to be sent.
    bool complete() const { return complete_; }

    // The next present() repaints every cell: at start, after a resize, after
    // a resume, or whenever the terminal's contents are unknown.
    void invalidate();

    // Where the picture stands from the next present() on; a view that
    // differs from the last repaints every cell.
    void show_in(const PictureView& view);
    const PictureView& view() const { return view_; }

    // True once a cursor shape has been sent: from then on the user's own
    // shape must be given back at the end.
    bool cursor_shape_sent() const { return shape_sent_; }

    // What the terminal was found to repeat: after a character of one ASCII
    // byte (ascii), after any (all).
    void use_repeat(bool ascii, bool all) {
        capabilities_.repeat_ascii = ascii;
        capabilities_.repeat_character = all;
    }
    // The terminal's cursor is hidden (the repeat probe hid it), whatever
    // else is unknown: the next frame need not hide it again.
    void cursor_hidden() { cursor_shown_ = CursorShown::hidden; }

private:
    enum class CursorShown : uint8_t { unknown, hidden, shown };

    // The looks of frame's cells into wanted_.
    void take_looks(const Frame& frame);
    // The rows out of view count as shown: nothing is sent for them.
    void skip_hidden_rows();
    // How rows are painted: the capabilities, and where the picture stands.
    PaintRules paint_rules() const;
    bool repaint_cells(std::string& out, std::size_t budget, bool in_passing);
    void place_text_cursor(const TextCursor& cursor, std::string& out);

    TerminalCapabilities capabilities_;
    PictureView view_;
    GlyphSet glyphs_;
    LookTable looks_{AttributeMeaning::colors};
    pc::PageCells shown_{};      // the looks the terminal shows
    pc::PageCells wanted_{};     // the looks of the frame being presented
    pc::PageCells cells_{};      // the cell words wanted_ was made from
    bool looks_known_ = false;   // wanted_ holds the looks of cells_ (and the mouse cursor)
    int mouse_at_ = -1;          // the cell wanted_ shows under the mouse cursor; -1 none
    bool clear_pending_ = true;  // the terminal's contents are unknown
    // Frames in passing that may still leave the clear's blanks unsent.
    int blanks_deferred_for_ = 0;
    bool complete_ = true;
    Pen pen_;
    CursorShown cursor_shown_ = CursorShown::unknown;
    int cursor_shape_ = 0;  // the last DECSCUSR sent; 0 none or unknown
    bool shape_sent_ = false;
};

}  // namespace kombi::terminal
