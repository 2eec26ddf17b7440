// The presenter: mirrors the first page of video memory onto the terminal.
// It turns a frame (2000 cell words, the text cursor, the mouse cursor) into
// the bytes that bring the terminal from the last frame it was sent to this
// one: only changed cells, short cursor moves, colour changes only where the
// colour changes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace kombi::terminal {

struct TerminalCapabilities {
    bool true_color = false;         // COLORTERM says truecolor or 24bit
    bool monochrome = false;         // no colour at all: intensity, underline, reverse, blink
    bool erase_characters = false;   // ECH (CSI n X) is safe
    bool repeat_character = false;   // REP (CSI n b) is safe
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

class Presenter {
public:
    explicit Presenter(TerminalCapabilities capabilities);

    // Appends to out the bytes that show frame, given what was presented
    // before. Appends nothing when nothing changed.
    void present(const Frame& frame, std::string& out);

    // The next present() repaints every cell: at start, after a resize, after
    // a resume, or whenever the terminal's contents are unknown.
    void invalidate();

private:
    TerminalCapabilities capabilities_;
    std::optional<Frame> shown_;  // what the terminal shows now
};

}  // namespace kombi::terminal
