// The presenter: mirrors the first page of video memory onto the terminal.
// It turns a frame (2000 cell words, the text cursor, the mouse cursor) into
// the bytes that bring the terminal from the last frame it was sent to this
// one: only changed cells, short cursor moves, colour changes only where the
// colour changes.
//
// The picture takes the terminal's top-left 80 x 25 cells and nothing is
// written outside them. Every code shows as its code-page-437 glyph in UTF-8,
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
// clear did not leave right.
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

#include "platform/terminal/colors.h"
#include "platform/terminal/glyph_set.h"
#include "platform/terminal/locale_charset.h"
#include "platform/terminal/presenter_painter.h"

namespace kombi::terminal {

struct TerminalCapabilities {
    bool true_color = false;         // COLORTERM says truecolor or 24bit
    bool monochrome = false;         // no colour at all: intensity, underline, reverse, blink
    bool erase_characters = false;   // ECH (CSI n X) is safe: it erases in the current background
    bool repeat_character = false;   // REP (CSI n b) is safe, for any printed character
    LocaleCharset charset = LocaleCharset::utf8;  // what the terminal's text is written in
    bool line_drawing = false;       // DEC special graphics, for an 8-bit or ASCII locale
    bool console_cursor = false;     // the Linux console's cursor type (CSI ? n c) in place of DECSCUSR
    bool repeat_ascii = false;       // REP is safe after a character of one ASCII byte (tmux)
};

struct TextCursor {
    bool visible = false;
    int16_t row = 1;        // counted from 1
    int16_t col = 1;
    bool block = false;     // start line in the top half of the cell: a block; else an underline
    bool operator==(const TextCursor&) const = default;
};

struct Frame {
    std::array<uint16_t, 2000> cells{};  // character + 256 x attribute, reading order
    bool monochrome_attributes = false;  // mode 7: attributes mean intensity, underline, reverse
    TextCursor cursor{};
    std::optional<std::array<int16_t, 2>> mouse_cursor;  // (row, col) of the inverted cell, if shown
};

// Frames paced by the terminal's own answers. Over a slow link (a modem, a
// congested line) the program cannot see the backlog: a pseudo-terminal
// takes many kilobytes before a write blocks, and over SSH the backlog sits
// in the network. But a device-attributes request (CSI c) written after a
// frame is answered only once the terminal has read and processed everything
// before it. While such an answer is on its way the next frames are held
// back, and when it comes only the newest picture goes out, with the next
// request behind it; on a fast link the answer comes within a millisecond
// and every frame is shown at the display's pace.
//
// Only a terminal known to answer is asked (it answered at start). One whose
// answer is overdue (two seconds, and four milliseconds for each byte sent
// before the request: 2400 baud) is taken as fast from then on and not asked
// again.
//
// A frame goes out in whole rows up to a budget: what the link carried in a
// quarter of a second, as the last answer showed, and 256 bytes while that
// is not known. Over a slow link the picture thus goes out in pieces, each
// taken from the newest picture, so that little is sent that a later frame
// overwrites; on a fast link the budget is far larger than any frame.
class FramePacing {
public:
    static constexpr std::string_view request = "\x1b[c";
    static constexpr int64_t base_bound_ns = 2'000'000'000;
    static constexpr int64_t bound_per_byte_ns = 4'000'000;

    static constexpr std::size_t first_budget = 256;
    static constexpr int64_t budget_window_ns = 250'000'000;

    explicit FramePacing(bool terminal_answers = false) : asking_(terminal_answers) {}

    // True while an answer is on its way and not overdue: hold the frame back.
    bool holding(int64_t now_ns);
    // A frame of out.size() bytes is about to go out: the request goes behind it.
    void frame_sent(std::string& out, int64_t now_ns);
    void answered(int64_t now_ns);
    // The answer on its way will not come (it went elsewhere): no wait for it.
    void forget_request() { waiting_ = false; }
    // How many bytes the next frame may take.
    std::size_t budget() const { return asking_ ? budget_ : SIZE_MAX; }

    bool waiting() const { return waiting_; }
    // When the answer on its way becomes overdue.
    int64_t deadline_ns() const { return deadline_ns_; }

private:
    bool asking_;
    bool waiting_ = false;
    int64_t deadline_ns_ = 0;
    int64_t sent_at_ns_ = 0;
    std::size_t sent_bytes_ = 0;
    std::size_t budget_ = first_budget;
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

    // True once a cursor shape has been sent: from then on the user's own
    // shape must be given back at the end.
    bool cursor_shape_sent() const { return shape_sent_; }

    // What the terminal was found to repeat: after a character of one ASCII
    // byte (ascii), after any (all).
    void use_repeat(bool ascii, bool all) {
        capabilities_.repeat_ascii = ascii;
        capabilities_.repeat_character = all;
    }

private:
    enum class CursorShown : uint8_t { unknown, hidden, shown };

    // The looks of frame's cells into wanted_.
    void take_looks(const Frame& frame);
    bool repaint_cells(std::string& out, std::size_t budget);
    void place_text_cursor(const TextCursor& cursor, std::string& out);

    TerminalCapabilities capabilities_;
    GlyphSet glyphs_;
    LookTable looks_{AttributeMeaning::colors};
    std::array<uint16_t, 2000> shown_{};   // the looks the terminal shows
    std::array<uint16_t, 2000> wanted_{};  // the looks of the frame being presented
    std::array<uint16_t, 2000> cells_{};   // the cell words wanted_ was made from
    bool looks_known_ = false;             // wanted_ holds the looks of cells_ (and the mouse cursor)
    int mouse_at_ = -1;                    // the cell wanted_ shows under the mouse cursor; -1 none
    bool clear_pending_ = true;            // the terminal's contents are unknown
    bool complete_ = true;
    Pen pen_;
    CursorShown cursor_shown_ = CursorShown::unknown;
    int cursor_shape_ = 0;                 // the last DECSCUSR sent; 0 none or unknown
    bool shape_sent_ = false;
};

}  // namespace kombi::terminal
