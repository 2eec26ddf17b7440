// A small model of an xterm-like terminal for the presenter's tests: it
// interprets exactly the sequences the presenter may send (cursor position,
// relative moves, carriage return, line feed, backspace, index, absolute
// column, SGR, erase characters, repeat, erase display, cursor shape
// (DECSCUSR, or the Linux console's cursor type, CSI ? n c) and visibility,
// the choice of the line-drawing or the ASCII set into G0, and text in UTF-8
// or, as an 8-bit terminal, one ISO 8859-1 or -15 character a byte), answers
// the cursor position request (CSI 6n), and records as a fault anything else,
// and anything that would land outside the picture's cells shown (where its
// view puts them: the top-left 80 x 25 unless told otherwise) or depend on
// how a terminal treats its last column.
//
// Its repeat (REP) is xterm's, for any character, or tmux's, which does
// nothing after a character beyond ASCII, or none at all: a terminal that
// ignores the sequence.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/vt/presenter.h"

namespace presenter_test {

struct Color {
    enum class Kind : uint8_t { standard, indexed, rgb } kind = Kind::standard;  // standard: the default
    int index = 0;  // 0-15: SGR 30-37 and 40-47 are 0-7, 90-97 are 8-15
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Color&) const = default;
};

struct Pen {
    Color fg, bg;
    bool bold = false, underline = false, blink = false, reverse = false;
    bool operator==(const Pen&) const = default;
};

struct Cell {
    char32_t glyph = U' ';
    Pen pen;
    bool operator==(const Cell&) const = default;
};

class VirtualTerminal {
public:
    // What the terminal's text bytes are: UTF-8, or one character a byte.
    enum class EightBit : uint8_t { none, latin1, latin9 };
    // What a repeat (REP) repeats.
    enum class Repeats : uint8_t { any, ascii, none };

    explicit VirtualTerminal(int width = 80, int height = 25, EightBit eight_bit = EightBit::none);

    void feed(std::string_view bytes);
    void repeats(Repeats repeats) { repeats_ = repeats; }
    // Where the picture stands from now on.
    void picture_in(const kombi::PictureView& view) { view_ = view; }
    const kombi::PictureView& view() const { return view_; }
    // What the terminal sent back since the last call: its position reports.
    std::string take_answers() { return std::exchange(answers_, {}); }

    // Fills every cell, the pen and the cursor with random things, as a
    // terminal looks whose contents nobody knows.
    void scramble(std::mt19937& random);

    const Cell& at(int row, int col) const { return cells_[(row - 1) * width_ + (col - 1)]; }
    // The blank the last erase of the whole display left in every cell.
    const Cell& cleared() const { return cleared_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int cursor_row() const { return row_; }
    int cursor_col() const { return col_; }
    bool cursor_visible() const { return cursor_visible_; }
    int cursor_shape() const { return cursor_shape_; }                // the last DECSCUSR parameter, 0 none
    int console_cursor_type() const { return console_cursor_type_; }  // the last CSI ? n c, -1 none
    int color_parameters() const { return color_parameters_; }
    bool line_drawing_chosen() const { return line_drawing_; }  // G0 holds the line-drawing set

    // What the presenter should never have sent; empty when all was well.
    const std::vector<std::string>& faults() const { return faults_; }

private:
    void fault(std::string what);
    char32_t line_drawing_glyph(char c);
    char32_t eight_bit_glyph(unsigned char c);
    void print(char32_t glyph);
    void csi(char marker, const std::vector<int>& params, char intermediate, char final);
    void sgr(const std::vector<int>& params);
    void move_to(int row, int col);
    void horizontal(int col);

    int width_, height_;
    kombi::PictureView view_;
    std::vector<Cell> cells_;
    Cell cleared_{};
    Pen pen_;
    int row_ = 1, col_ = 1;
    bool wrap_pending_ = false;
    bool cursor_visible_ = true;
    int cursor_shape_ = 0;
    int console_cursor_type_ = -1;
    char32_t last_printed_ = 0;        // for REP; 0 after anything but a printed character
    bool last_printed_ascii_ = false;  // it came as one ASCII byte
    Repeats repeats_ = Repeats::any;
    std::string answers_;
    int color_parameters_ = 0;
    std::vector<std::string> faults_;
    EightBit eight_bit_ = EightBit::none;
    bool line_drawing_ = false;
};

// Differences between the picture's cells the model shows and the frame as it
// should look with these capabilities (glyphs and what each cell's look
// depends on), and between its cursor and the frame's; empty when equal.
// glyphs: what each code is shown as, where that is not its own glyph (a
// locale that is not UTF-8); null for the codes' own glyphs.
std::string differences(const VirtualTerminal& terminal, const kombi::terminal::Frame& frame,
                        const kombi::terminal::TerminalCapabilities& capabilities,
                        const std::array<char32_t, 256>* glyphs = nullptr);

// Cells outside the picture's cells shown that differ from the blank the
// last clear left there.
std::string stale_cells_around(const VirtualTerminal& terminal);

}  // namespace presenter_test
