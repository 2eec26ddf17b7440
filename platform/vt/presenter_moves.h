// Cursor moves for the presenter: the fewest bytes that take the terminal's
// cursor from where it is to a cell, chosen among the absolute position
// (CUP), relative moves (CUU, CUD, CUF, CUB), carriage return, backspace,
// index and line feed (one row down) and the absolute column (CHA).
#pragma once

#include <array>
#include <cstddef>

namespace kombi::terminal {

// Where the terminal's cursor is, counted from 1; 0 where it is unknown. The
// column is unknown after a character was printed into the last column: the
// cursor then waits there to wrap, or stands beyond it on a wider terminal.
struct CursorSpot {
    int row = 0;
    int col = 0;
    bool operator==(const CursorSpot&) const = default;
};

struct MoveText {
    std::array<char, 32> bytes{};
    std::size_t size = 0;
};

// How far the picture stands from the window's corner: the window's cell of
// a picture cell (row, col) is (row + rows, col + columns). Spots and
// targets are counted in the picture's cells; the absolute moves (CUP, CHA)
// and carriage return go by the window's.
struct MoveOrigin {
    int rows = 0;
    int columns = 0;
    bool operator==(const MoveOrigin&) const = default;
};

// The shortest move from `from` to (row, col); empty when already there.
void cursor_move(CursorSpot from, int row, int col, MoveText& text, MoveOrigin origin = {});

}  // namespace kombi::terminal
