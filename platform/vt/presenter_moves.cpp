#include "platform/vt/presenter_moves.h"

#include "kombi/base/decimal.h"

namespace kombi::terminal {

namespace {

// A candidate move, built piece by piece.
struct Candidate {
    std::array<char, 32> bytes{};
    std::size_t size = 0;

    Candidate& text(const char* s) {
        while (*s != '\0') bytes[size++] = *s++;
        return *this;
    }
    Candidate& number(int value) {
        for (const char digit : decimal(value)) bytes[size++] = digit;
        return *this;
    }
    // CSI n final, with the count left out where it is 1 (the default).
    Candidate& csi(int count, char final) {
        text("\x1b[");
        if (count != 1) number(count);
        bytes[size++] = final;
        return *this;
    }
    Candidate& append(const Candidate& other) {
        for (std::size_t i = 0; i < other.size; ++i) bytes[size++] = other.bytes[i];
        return *this;
    }
};

Candidate absolute(int row, int col) {
    Candidate c;
    c.text("\x1b[");
    if (row != 1 || col != 1) c.number(row);
    if (col != 1) c.text(";").number(col);
    return c.text("H");
}

// To row, in the column the horizontal part of the move leaves; first_column:
// that is the window's first.
Candidate vertical(int from_row, int row, bool first_column) {
    Candidate c;
    const int rows = row - from_row;
    // A line feed also goes back to the first column where the terminal's
    // new line mode is set: it is used only where the cursor goes there.
    if (rows == 1 && first_column) return c.text("\n");
    if (rows == 1)
        return c.text(
            "\x1b"
            "D");  // index: one row down, the column kept
    if (rows > 1) return c.csi(rows, 'B');
    if (rows < 0) return c.csi(-rows, 'A');
    return c;
}

Candidate shortest(const Candidate& a, const Candidate& b) { return b.size < a.size ? b : a; }

// To column col of the current row, from column from_col (0: unknown), the
// window's column of col being window_col.
Candidate horizontal(int from_col, int col, int window_col) {
    Candidate best;
    if (window_col == 1) {
        best.text("\r");
    } else {
        best.text("\r").csi(window_col - 1, 'C');
        best = shortest(best, Candidate{}.csi(window_col, 'G'));
    }
    if (from_col == 0) return best;
    const int cols = col - from_col;
    if (cols == 0) return Candidate{};
    if (cols > 0) return shortest(best, Candidate{}.csi(cols, 'C'));
    best = shortest(best, Candidate{}.csi(-cols, 'D'));
    if (-cols <= 3) {
        Candidate back;
        for (int i = 0; i < -cols; ++i) back.text("\b");
        best = shortest(best, back);
    }
    return best;
}

}  // namespace

void cursor_move(CursorSpot from, int row, int col, MoveText& text, MoveOrigin origin) {
    text.size = 0;
    if (from.row == row && from.col == col) return;
    const int window_col = col + origin.columns;
    Candidate best = absolute(row + origin.rows, window_col);
    if (from.row != 0) {
        Candidate relative = horizontal(from.col, col, window_col);
        relative.append(vertical(from.row, row, window_col == 1));
        best = shortest(best, relative);
    }
    text.bytes = best.bytes;
    text.size = best.size;
}

}  // namespace kombi::terminal
