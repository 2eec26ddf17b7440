#include "platform/vt/terminal_output.h"

#include <algorithm>

namespace kombi::terminal {

namespace {

// Clears what the terminal shows, for the message on a terminal too small.
constexpr std::string_view clear_screen = "\x1b[0m\x1b[H\x1b[2J";
constexpr std::string_view hide_cursor = "\x1b[?25l";

// The text in lines of at most width characters, broken between words (a
// word longer than a line is broken where the line ends), the lines joined
// by a carriage return and a line feed.
std::string wrapped(std::string_view text, int width) {
    const std::size_t limit = width > 0 ? static_cast<std::size_t>(width) : text.size();
    std::string out;
    std::size_t line = 0;  // characters on the current line
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view word = text.substr(at, end - at);
        at = end + 1;
        while (!word.empty()) {
            if (line > 0 && line + 1 + word.size() > limit) {
                out += "\r\n";
                line = 0;
            }
            if (line > 0) {
                out += ' ';
                ++line;
            }
            const std::size_t piece = std::min(word.size(), limit - line);
            out += word.substr(0, piece);
            line += piece;
            word.remove_prefix(piece);
        }
    }
    return out;
}

}  // namespace

TerminalOutput::TerminalOutput(const TerminalCapabilities& capabilities, std::string program_name,
                               RealTime& time)
    : program_name_(std::move(program_name)), time_(time), presenter_(capabilities) {}

void TerminalOutput::look_at_size() {
    const TerminalSize size = terminal_size();
    if (size.columns > 0 && size.rows > 0) {
        columns_ = size.columns;
        rows_ = size.rows;
    } else {
        columns_ = pc::text_columns;  // a terminal that does not say is taken as large enough
        rows_ = pc::text_rows;
    }
    repaint_pending_ = true;
    message_shown_ = false;
}

bool TerminalOutput::too_small() const { return !window_fits(columns_, rows_); }

bool TerminalOutput::short_of_picture() const { return columns_ < pc::text_columns || rows_ < pc::text_rows; }

void TerminalOutput::repaint() {
    repaint_pending_ = true;
    message_shown_ = false;
}

void TerminalOutput::resumed() {
    repaint();
    pacing_.resumed();
    whole_pending_ = true;
    held_ = false;
}

bool TerminalOutput::hold_picture_back(bool final, bool in_passing) {
    if (final || whole_pending_) return false;
    const bool line_busy = in_passing && !pacing_.paced() && bytes_queued() > 0;
    if (!line_busy && !pacing_.hold_frame_back(time_.now_ns(), in_passing)) return false;
    held_ = true;  // the terminal has not shown the last one yet
    return true;
}

bool TerminalOutput::present(const Frame& frame, bool final) {
    if (hold_picture_back(final, frame.in_passing)) return true;
    const int64_t now = time_.now_ns();
    last_present_ns_ = now;
    out_.clear();
    if (too_small()) {
        // Too small: a message instead of the picture, until a resize.
        if (!message_shown_) {
            out_ += clear_screen;
            out_ += hide_cursor;
            out_ += size_message(program_name_, columns_, rows_);
            message_shown_ = true;
        }
        repaint_pending_ = true;
    } else {
        presenter_.show_in(view_for(frame));
        if (repaint_pending_) {
            presenter_.invalidate();  // it clears the terminal and paints every cell
            repaint_pending_ = false;
        }
        presenter_.present(frame, out_, final || whole_pending_ ? SIZE_MAX : pacing_.budget());
        whole_pending_ = false;
    }
    if (bell_pending_) {
        out_ += '\a';
        bell_pending_ = false;
    }
    if (!final) pacing_.frame_sent(out_, now);
    // Rows of this picture still to go follow the answer.
    held_ = !too_small() && !presenter_.complete();
    return out_.empty() || send(out_);
}

PictureView TerminalOutput::view_for(const Frame& frame) const {
    // Only a terminal one row short has a choice of rows.
    const int first_row =
        rows_ < picture_rows ? first_row_to_show(frame.cells, frame.cursor.visible, frame.cursor.row) : 1;
    return view_in(columns_, rows_, first_row);
}

std::string size_message(std::string_view program, int columns, int rows) {
    std::string text(program);
    text += " needs a terminal of at least 80 x 24; this one is ";
    text += std::to_string(columns) + " x " + std::to_string(rows) + ".";
    text += " Please make it larger (drag its corner, or make its font smaller); ";
    text += std::string(program) + " goes on when it fits.";
    text += " Esc or Ctrl+C ends " + std::string(program) + " here.";
    return wrapped(text, columns);
}

}  // namespace kombi::terminal
