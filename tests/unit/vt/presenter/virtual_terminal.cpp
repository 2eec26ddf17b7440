/*
 * Models a terminal strictly enough to judge what a presenter sends: bytes go through feed(),
 * which prints glyphs into a grid of cells or hands control sequences to csi() and sgr(), and
 * these move the cursor or change the pen that later text takes. Whatever the model does not
 * expect is recorded as a fault and parsing goes on where it can, so a test has to look at the
 * faults as well as the screen. Afterwards differences() works out from a frame what each visible
 * cell should show and compares it with the grid, and stale_cells_around() checks the cells beside
 * the picture against the last clear.
 */
#include "tests/unit/vt/presenter/virtual_terminal.h"

#include <algorithm>
#include <cstdio>

#include "kombi/base/cp437.h"
#include "kombi/base/utf8.h"
#include "platform/vt/colors.h"

namespace presenter_test {

using kombi::terminal::AttributeMeaning;
using kombi::terminal::Frame;
using kombi::terminal::TerminalCapabilities;

namespace {

// The terminal's cell (row, col) shows a cell of the picture.
bool shows_picture(const kombi::PictureView& view, int row, int col) {
    // Rows and columns count from 1 on both sides. With top 7 and first row 1, terminal row 8 is
    // picture row 1; with top 0 and first row 2, terminal row 1 is picture row 2.
    return view.shows(row - view.top + view.first_row - 1, col - view.left);
}

}  // namespace

// The cells lie row by row, so cell (row, col), counted from 1, is at (row - 1) * width + (col -
// 1).
VirtualTerminal::VirtualTerminal(int width, int height, EightBit eight_bit)
    : width_(width),
      height_(height),
      cells_(static_cast<std::size_t>(width * height)),
      eight_bit_(eight_bit) {}

// The place noted is where the cursor stands at the call, so callers report before they move it.
// Faults after the twentieth are dropped, which keeps one early mistake from flooding a test's
// output.
void VirtualTerminal::fault(std::string what) {
    if (faults_.size() < 20)
        faults_.push_back(std::move(what) + " at row " + std::to_string(row_) + " col " +
                          std::to_string(col_));
}

// Leaves a screen on which nothing can pass for painted by chance. The same generator state gives
// the same screen again.
void VirtualTerminal::scramble(std::mt19937& random) {
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto random_pen = [&] {
        Pen pen;
        pen.fg = {Color::Kind::indexed, pick(16)};
        // Green 7 and blue 9 occur in no colour of the VGA palette below, so a cell that was never
        // painted cannot match a wanted background.
        pen.bg = {Color::Kind::rgb, 0, static_cast<uint8_t>(pick(256)), 7, 9};
        pen.bold = pick(2);
        pen.underline = pick(2);
        pen.blink = pick(2);
        pen.reverse = pick(2);
        return pen;
    };
    // The glyphs run from '!' to 'z', never a blank, so a cell that should have been erased shows
    // up.
    for (Cell& cell : cells_) cell = {static_cast<char32_t>(U'!' + pick(90)), random_pen()};
    // The pen is left random too: text sent before the attributes are set comes out wrong.
    pen_ = random_pen();
    row_ = 1 + pick(height_);
    col_ = 1 + pick(width_);
    cursor_visible_ = pick(2);
    cursor_shape_ = 1 + pick(6);
}

// No parse state is kept between calls, so each call must hold whole sequences and whole UTF-8
// characters; one cut off at the end is a fault. The loop has no step of its own, so every branch
// must move i on.
void VirtualTerminal::feed(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == 0x1B) {
            if (i + 1 >= bytes.size()) {
                fault("escape cut off");
                return;
            }
            const char kind = bytes[i + 1];
            i += 2;
            // A repeat must follow its character directly. For '[' the character is kept, because
            // csi() needs it when the sequence is the repeat itself.
            if (kind != '[') last_printed_ = 0;
            if (kind == '(') {  // designate G0: 0 the line-drawing set, B ASCII
                if (i >= bytes.size()) {
                    fault("designation cut off");
                    return;
                }
                const char set = bytes[i++];
                if (set == '0')
                    line_drawing_ = true;
                else if (set == 'B')
                    line_drawing_ = false;
                else
                    fault(std::string("unknown character set ") + set);
                continue;
            }
            if (kind == 'D') {  // index: one row down
                // Scrolling would shift the whole picture, so the model reports it and leaves the
                // row as it is.
                if (row_ >= height_)
                    fault("index at the bottom would scroll");
                else
                    ++row_;
                wrap_pending_ = false;
                continue;
            }
            if (kind != '[') {
                fault(std::string("unexpected escape ") + kind);
                continue;
            }
            char marker = 0;
            if (i < bytes.size() && bytes[i] == '?') marker = bytes[i++];
            std::vector<int> params;
            // -1 stands for a parameter left out: \"5;\" gives 5 and -1, \";5\" gives -1 and 5,
            // and no parameters at all give an empty list.
            int value = -1;
            while (i < bytes.size() && ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';')) {
                if (bytes[i] == ';') {
                    params.push_back(value);
                    value = -1;
                } else {
                    // The first digit replaces the -1 and later ones shift it up: '2' then '5'
                    // gives 2, then 25.
                    value = (value < 0 ? 0 : value * 10) + (bytes[i] - '0');
                }
                ++i;
            }
            if (value >= 0 || !params.empty()) params.push_back(value);
            char intermediate = 0;
            if (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x2F) intermediate = bytes[i++];
            if (i >= bytes.size()) {
                fault("control sequence cut off");
                return;
            }
            csi(marker, params, intermediate, bytes[i++]);
            continue;
        }
        if (c == '\r') {
            col_ = 1;
            wrap_pending_ = false;
            last_printed_ = 0;
            ++i;
            continue;
        }
        if (c == '\n') {  // line feed: one row down, and to the first column in new line mode
            // In the first column a line feed ends in the same place whether or not new line mode
            // is on; anywhere else the two would differ.
            if (col_ != 1) fault("line feed away from the first column");
            if (row_ >= height_)
                fault("line feed at the bottom would scroll");
            else
                ++row_;
            wrap_pending_ = false;
            last_printed_ = 0;
            ++i;
            continue;
        }
        if (c == '\b') {
            if (wrap_pending_) fault("backspace from the last column");
            if (col_ > 1)
                --col_;
            else
                fault("backspace at the left edge");
            last_printed_ = 0;
            ++i;
            continue;
        }
        // The control characters handled above do not get here; others, the tab among them, are
        // faults and leave the cursor alone.
        if (c < 0x20 || c == 0x7F) {
            fault("control character " + std::to_string(c));
            ++i;
            continue;
        }
        if (eight_bit_ != EightBit::none) {
            ++i;
            print(eight_bit_glyph(c));
            // Set after print(), which does not touch it, and taken from the byte sent, not the
            // glyph shown: 'q' in the line-drawing set shows a line but still counts as ASCII for
            // the repeat.
            last_printed_ascii_ = c < 0x80;
            continue;
        }
        const char32_t glyph = kombi::utf8::next(bytes, i);
        // The decoder's replacement character is taken as the sign of bad input, so a U+FFFD sent
        // on purpose is a fault as well.
        if (glyph == 0xFFFD) fault("malformed UTF-8");
        print(line_drawing_ && glyph < 0x80 ? line_drawing_glyph(static_cast<char>(glyph)) : glyph);
        last_printed_ascii_ = glyph < 0x80;
    }
}

// xterm's DEC Special Character and Line Drawing Set: 5F-7E.
char32_t VirtualTerminal::line_drawing_glyph(char c) {
    // clang-format off
    static constexpr char32_t set[] = {
        U' ', U'◆', U'▒', U'␉', U'␌', U'␍', U'␊', U'°', U'±', U'␤', U'␋', U'┘', U'┐', U'┌', U'└', U'┼',
        U'⎺',      U'⎻', U'─', U'⎼', U'⎽', U'├', U'┤', U'┴', U'┬', U'│', U'≤', U'≥', U'π', U'≠', U'£', U'·',
    };
    // clang-format on
    return c >= 0x5F && c <= 0x7E ? set[c - 0x5F] : static_cast<char32_t>(c);
}

// A byte of an 8-bit terminal: ISO 8859-1, or 8859-15 with its eight
// differences; in the line-drawing set only the low half changes.
char32_t VirtualTerminal::eight_bit_glyph(unsigned char c) {
    if (c < 0x80) return line_drawing_ ? line_drawing_glyph(static_cast<char>(c)) : c;
    if (c < 0xA0) {
        fault("C1 control " + std::to_string(c));
        // A glyph is returned even so, and the cursor moves on as for any other byte.
        return U'?';
    }
    if (eight_bit_ == EightBit::latin9) {
        static constexpr struct {
            unsigned char byte;
            char32_t glyph;
        } differences[] = {{0xA4, U'€'}, {0xA6, U'Š'}, {0xA8, U'š'}, {0xB4, U'Ž'},
                           {0xB8, U'ž'}, {0xBC, U'Œ'}, {0xBD, U'œ'}, {0xBE, U'Ÿ'}};
        for (const auto& d : differences)
            if (d.byte == c) return d.glyph;
    }
    // ISO 8859-1 bytes equal their Unicode numbers: E9 is U+00E9.
    return c;
}

// Text in the last column leaves the cursor there with the wrap pending, so filling column 80 of
// 80 is fine and only the next glyph is a fault. That glyph then goes to column 1 of the next row,
// or of the same row at the bottom, as the model never scrolls.
void VirtualTerminal::print(char32_t glyph) {
    if (wrap_pending_) {
        fault("text past the last column wraps");
        wrap_pending_ = false;
        col_ = 1;
        if (row_ < height_) ++row_;
    }
    // Checked before the cursor moves on, so the fault names the cell that is written.
    if (!shows_picture(view_, row_, col_)) fault("text outside the picture");
    cells_[(row_ - 1) * width_ + (col_ - 1)] = {glyph, pen_};
    if (col_ == width_)
        wrap_pending_ = true;
    else
        ++col_;
    last_printed_ = glyph;
}

// A target off the terminal is reported and then clamped to the edge, which keeps row_ and col_
// valid as indexes into the cells. Every move drops a pending wrap.
void VirtualTerminal::move_to(int row, int col) {
    if (row < 1 || row > height_ || col < 1 || col > width_) fault("move off the terminal");
    row_ = std::max(1, std::min(row, height_));
    col_ = std::max(1, std::min(col, width_));
    wrap_pending_ = false;
}

void VirtualTerminal::horizontal(int col) {
    // While a wrap is pending, col_ still names the last column; the step is reported and then
    // counted from there.
    if (wrap_pending_) fault("relative move from the last column");
    move_to(row_, col);
}

void VirtualTerminal::csi(char marker, const std::vector<int>& params, char intermediate, char final) {
    // A parameter that is missing, left out or 0 takes the fallback: a bare H goes to 1,1 and
    // \";5H\" to row 1, column 5.
    auto param = [&](std::size_t k, int fallback) {
        return k < params.size() && params[k] > 0 ? params[k] : fallback;
    };
    if (marker == '?') {
        if (params.size() == 1 && params[0] == 25 && (final == 'h' || final == 'l'))
            cursor_visible_ = final == 'h';
        else if (params.size() == 1 && final == 'c')  // the Linux console's cursor type
            console_cursor_type_ = params[0];
        else
            fault("unexpected private sequence");
        return;
    }
    if (intermediate == ' ' && final == 'q') {
        cursor_shape_ = param(0, 0);
        return;
    }
    if (intermediate != 0) {
        fault("unexpected intermediate");
        return;
    }
    switch (final) {
        case 'H': move_to(param(0, 1), param(1, 1)); break;
        case 'A': move_to(row_ - param(0, 1), col_); break;
        case 'B': move_to(row_ + param(0, 1), col_); break;
        case 'C': horizontal(col_ + param(0, 1)); break;
        case 'D': horizontal(col_ - param(0, 1)); break;
        case 'G': move_to(row_, param(0, 1)); break;
        case 'X': {
            const int count = param(0, 1);
            // Checking both ends is enough, as the picture takes one unbroken stretch of a row: 80
            // cells from column 21 end at column 100.
            if (!shows_picture(view_, row_, col_) || !shows_picture(view_, row_, col_ + count - 1))
                fault("erase outside the picture");
            Pen erased;
            erased.bg = pen_.bg;  // an erase keeps the background only
            // The erase stops at the right edge and does not move the cursor.
            for (int k = 0; k < count && col_ + k <= width_; ++k)
                cells_[(row_ - 1) * width_ + col_ - 1 + k] = {U' ', erased};
            wrap_pending_ = false;
            break;
        }
        case 'b': {
            // A terminal without it ignores the sequence; tmux ignores it after a
            // character beyond ASCII.
            if (repeats_ == Repeats::none || (repeats_ == Repeats::ascii && !last_printed_ascii_)) break;
            if (last_printed_ == 0) {
                fault("repeat without a character just printed");
                break;
            }
            const char32_t glyph = last_printed_;
            // Each copy goes through print(), so a run that is too long faults at the last column
            // or outside the picture like plain text.
            for (int k = param(0, 1); k > 0; --k) print(glyph);
            break;
        }
        case 'J':
            if (param(0, 0) != 2) fault("erase of part of the display");
            // The blank takes the pen's background and no attributes, and is kept so that
            // stale_cells_around() can tell what a cleared cell looks like. The cursor stays where
            // it is.
            cleared_ = {U' ', Pen{Color{}, pen_.bg}};
            for (Cell& cell : cells_) cell = cleared_;
            break;
        case 'm': sgr(params); break;
        case 'n':
            if (param(0, 0) != 6) fault("unexpected status request");
            // Answers pile up until they are taken. With a wrap pending, the column told is the
            // last one, not one beyond it.
            answers_ += "\x1b[" + std::to_string(row_) + ";" + std::to_string(col_) + "R";
            break;
        default: fault(std::string("unexpected control sequence ") + final);
    }
    // Any sequence that gets here, a change of colour or a repeat included, ends the chance to
    // repeat: a second repeat straight after the first is a fault on a terminal that would carry
    // it out.
    last_printed_ = 0;
}

// An empty list means 0, a full reset, and so does a parameter left out: \";1\" resets and then
// turns bold on. Parameters apply from left to right, and the pen keeps what they do not name.
void VirtualTerminal::sgr(const std::vector<int>& given) {
    std::vector<int> params = given.empty() ? std::vector<int>{0} : given;
    for (std::size_t k = 0; k < params.size(); ++k) {
        const int p = params[k] < 0 ? 0 : params[k];
        if (p == 0)
            pen_ = Pen{};
        else if (p == 1)
            pen_.bold = true;
        else if (p == 4)
            pen_.underline = true;
        else if (p == 5)
            pen_.blink = true;
        else if (p == 7)
            pen_.reverse = true;
        else if (p == 22)
            pen_.bold = false;
        else if (p == 24)
            pen_.underline = false;
        else if (p == 25)
            pen_.blink = false;
        else if (p == 27)
            pen_.reverse = false;
        else if (p >= 30 && p <= 37)
            pen_.fg = {Color::Kind::indexed, p - 30};
        else if (p >= 90 && p <= 97)
            pen_.fg = {Color::Kind::indexed, p - 90 + 8};
        else if (p >= 40 && p <= 47)
            pen_.bg = {Color::Kind::indexed, p - 40};
        else if (p == 39)
            pen_.fg = Color{};
        else if (p == 49)
            pen_.bg = Color{};
        else if ((p == 38 || p == 48) && k + 4 < params.size() && params[k + 1] == 2) {
            // In 38;2;170;0;0;1 the colour takes the three values after the 2, and the final 1 is
            // then read as bold.
            const Color rgb{Color::Kind::rgb, 0, static_cast<uint8_t>(params[k + 2]),
                            static_cast<uint8_t>(params[k + 3]), static_cast<uint8_t>(params[k + 4])};
            (p == 38 ? pen_.fg : pen_.bg) = rgb;
            k += 4;
        } else {
            // Only this one parameter is skipped, so the rest still apply by themselves: 38;5;4
            // faults at 38 and then turns blink and underline on.
            fault("unexpected SGR parameter " + std::to_string(p));
            continue;
        }
        // Counts colours set, not numbers sent: an RGB colour counts once, as its values were
        // skipped, while resets through 0, 39 and 49 do not count.
        if ((p >= 30 && p <= 49 && p != 39 && p != 49) || (p >= 90 && p <= 97)) ++color_parameters_;
    }
}

namespace {

// The DOS colours as the terminal should get them, written out here on
// their own: ANSI numbers (bright ones 8 above) and the VGA palette.
constexpr int ansi_number[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
// Each entry is red, green, blue from the high byte down, indexed by the DOS number: DOS 1 is
// 0000AA here and ANSI 4 above.
constexpr uint32_t vga_rgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                  0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                  0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The index must be 0 to 15, which the callers ensure by masking the attribute.
Color color_of(int dos, bool true_color) {
    if (!true_color) return {Color::Kind::indexed, ansi_number[dos]};
    const uint32_t v = vga_rgb[dos];
    return {Color::Kind::rgb, 0, static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
            static_cast<uint8_t>(v)};
}

std::string describe(const Pen& pen) {
    auto color = [](const Color& c) {
        char text[24];
        if (c.kind == Color::Kind::standard) return std::string("default");
        if (c.kind == Color::Kind::indexed)
            std::snprintf(text, sizeof text, "%d", c.index);
        else
            std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
        return std::string(text);
    };
    return "fg " + color(pen.fg) + " bg " + color(pen.bg) + (pen.bold ? " bold" : "") +
           (pen.underline ? " underline" : "") + (pen.blink ? " blink" : "") +
           (pen.reverse ? " reverse" : "");
}

std::string glyph_text(char32_t glyph) {
    std::string text;
    kombi::utf8::append(text, glyph);
    return text;
}

}  // namespace

// Returns an empty string when screen and cursor are right, otherwise text for the test's message.
// Without a glyph table the characters are taken from code page 437.
std::string differences(const VirtualTerminal& terminal, const Frame& frame,
                        const TerminalCapabilities& capabilities, const std::array<char32_t, 256>* glyphs) {
    const kombi::PictureView& view = terminal.view();
    const AttributeMeaning meaning =
        kombi::terminal::attribute_meaning(frame.monochrome_attributes, capabilities.monochrome);
    std::string report;
    int reported = 0;
    for (int i = 0; i < 2000; ++i) {
        // Index 80 is row 2, column 1.
        const int row = i / 80 + 1, col = i % 80 + 1;
        const uint8_t code = static_cast<uint8_t>(frame.cells[i]);
        uint8_t attribute = static_cast<uint8_t>(frame.cells[i] >> 8);
        const bool under_mouse =
            frame.mouse_cursor && frame.mouse_cursor->row == row && frame.mouse_cursor->col == col;

        Pen want;
        char32_t glyph = glyphs ? (*glyphs)[code] : kombi::cp437::glyph(code);
        if (meaning == AttributeMeaning::colors) {
            // The mouse changes the attribute before it is split, so both colours below come out
            // as the mouse cursor shows them.
            if (under_mouse) attribute = kombi::terminal::mouse_inverted(attribute);
            want.fg = color_of(attribute & 0x0F, capabilities.true_color);
            // Bit 7 means blink, which leaves three bits for the background: attribute 9F is
            // colour 15 on colour 1, blinking.
            want.bg = color_of((attribute >> 4) & 0x07, capabilities.true_color);
            want.blink = (attribute & 0x80) != 0;
        } else {
            const bool hidden = kombi::terminal::invisible(attribute, meaning);
            uint8_t style = hidden ? 0 : kombi::terminal::monochrome_style(attribute, meaning);
            // Flipped after the style of a hidden cell is set to 0, so the mouse over hidden text
            // shows as a reversed blank.
            if (under_mouse) style ^= kombi::terminal::mono_reverse;
            if (hidden) glyph = U' ';
            want.bold = style & kombi::terminal::mono_bold;
            want.underline = style & kombi::terminal::mono_underline;
            want.blink = style & kombi::terminal::mono_blink;
            want.reverse = style & kombi::terminal::mono_reverse;
        }

        // A picture row that gave way has no place in the window to compare.
        if (!view.shows(row, col)) continue;
        const Cell& got = terminal.at(view.window_row(row), view.window_col(col));
        bool same =
            got.glyph == glyph && got.pen.underline == want.underline && got.pen.reverse == want.reverse;
        // Judged by the wanted glyph, not the code, so hidden text counts as blank too.
        const bool blank = glyph == U' ';
        if (meaning == AttributeMeaning::colors) {
            // A blank shows only its background.
            same = same && got.pen.bg == want.bg;
            // Bold must be off where text is drawn in colours, since brightness is part of the
            // colour number here.
            if (!blank) same = same && got.pen.fg == want.fg && got.pen.blink == want.blink && !got.pen.bold;
        } else {
            // In monochrome the terminal's own colours must stand; any colour set is a difference.
            same = same && got.pen.fg == Color{} && got.pen.bg == Color{};
            if (!blank) same = same && got.pen.bold == want.bold && got.pen.blink == want.blink;
        }
        // All the differing cells are counted but only the first eight described: a wholly wrong
        // screen gives eight lines and then \"2000 cells differ\".
        if (!same && reported++ < 8) {
            report += "row " + std::to_string(row) + " col " + std::to_string(col) + ": want '" +
                      glyph_text(glyph) + "' " + describe(want) + ", got '" + glyph_text(got.glyph) + "' " +
                      describe(got.pen) + "\n";
        }
    }
    if (reported > 8) report += std::to_string(reported) + " cells differ\n";

    const auto& cursor = frame.cursor;
    // A cursor on a row that gave way must be hidden: row 25 in a window that shows rows 1 to 24,
    // for instance.
    const bool shown = cursor.visible && view.shows(cursor.row, cursor.col);
    if (terminal.cursor_visible() != shown)
        report += std::string("cursor ") + (shown ? "hidden" : "shown") + "\n";
    const int cursor_row = view.window_row(cursor.row), cursor_col = view.window_col(cursor.col);
    if (shown && (terminal.cursor_row() != cursor_row || terminal.cursor_col() != cursor_col))
        report += "cursor at " + std::to_string(terminal.cursor_row()) + "," +
                  std::to_string(terminal.cursor_col()) + " instead of " + std::to_string(cursor_row) + "," +
                  std::to_string(cursor_col) + "\n";
    // 2 is the steady block and 4 the steady underline. A terminal with the console's own cursor
    // types is checked by the next test instead, where 6 is the block and 2 the underline.
    if (shown && !capabilities.console_cursor && terminal.cursor_shape() != (cursor.block ? 2 : 4))
        report += "cursor shape " + std::to_string(terminal.cursor_shape()) + "\n";
    if (shown && capabilities.console_cursor && terminal.console_cursor_type() != (cursor.block ? 6 : 2))
        report += "console cursor type " + std::to_string(terminal.console_cursor_type()) + "\n";
    return report;
}

// Counts cells beside the picture that differ from what the last clear left, in glyph or pen. In
// an 81 x 26 window with the picture at the top left, that is row 26 and column 81, 106 cells.
std::string stale_cells_around(const VirtualTerminal& terminal) {
    int stale = 0;
    for (int row = 1; row <= terminal.height(); ++row)
        for (int col = 1; col <= terminal.width(); ++col)
            if (!shows_picture(terminal.view(), row, col) && !(terminal.at(row, col) == terminal.cleared()))
                ++stale;
    return stale == 0 ? std::string() : std::to_string(stale) + " stale cells around the picture";
}

}  // namespace presenter_test
