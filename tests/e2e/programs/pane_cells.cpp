// Reads what `tmux capture-pane -p -e` prints (text with SGR colour changes)
// and prints, for each row, the attribute of every cell as the PC would hold
// it: two hex digits a cell, background and blink in the first, foreground in
// the second. Cells the capture left out (blanks at the end of a row) print as
// "--". The end-to-end tests compare these maps with the screens they expect.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int columns = 80;

// Terminal colour index (ANSI order) to PC colour number.
constexpr int pc_color[8] = {0, 4, 2, 6, 1, 5, 3, 7};

struct Pen {
    int fg = 7;  // the terminal's default colours count as light grey on black
    int bg = 0;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
};

void apply_sgr(const std::string& params, Pen& pen) {
    std::vector<int> values;
    int value = 0;
    bool any = false;
    for (char c : params + ";") {
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            any = true;
        } else {
            values.push_back(any ? value : 0);
            value = 0;
            any = false;
        }
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int v = values[i];
        if (v == 0)
            pen = Pen{};
        else if (v == 1)
            pen.bold = true;
        else if (v == 22)
            pen.bold = false;
        else if (v == 5 || v == 6)
            pen.blink = true;
        else if (v == 25)
            pen.blink = false;
        else if (v == 7)
            pen.reverse = true;
        else if (v == 27)
            pen.reverse = false;
        else if (v >= 30 && v <= 37)
            pen.fg = pc_color[v - 30];
        else if (v == 39)
            pen.fg = 7;
        else if (v >= 40 && v <= 47)
            pen.bg = pc_color[v - 40];
        else if (v == 49)
            pen.bg = 0;
        else if (v >= 90 && v <= 97)
            pen.fg = pc_color[v - 90] + 8;
        else if (v >= 100 && v <= 107)
            pen.bg = pc_color[v - 100] + 8;
        else if ((v == 38 || v == 48) && i + 2 < values.size() && values[i + 1] == 5) {
            const int index = values[i + 2];
            const int color = index < 8 ? pc_color[index] : index < 16 ? pc_color[index - 8] + 8 : 7;
            (v == 38 ? pen.fg : pen.bg) = color;
            i += 2;
        } else if ((v == 38 || v == 48) && i + 4 < values.size() && values[i + 1] == 2) {
            i += 4;  // true colour: not used by these tests
        }
    }
}

int attribute(const Pen& pen) {
    int fg = pen.fg;
    if (pen.bold && fg < 8) fg += 8;
    int bg = pen.bg & 7;
    if (pen.reverse) {
        const int t = fg & 7;
        fg = bg;
        bg = t;
    }
    return (pen.blink ? 0x80 : 0) | bg << 4 | fg;
}

}  // namespace

int main() {
    std::string line;
    int c;
    Pen pen;
    auto finish_row = [&](std::vector<int>& cells) {
        std::string out;
        char hex[4];
        // At least the picture's width; a wider pane's row whole.
        const int width = std::max(columns, static_cast<int>(cells.size()));
        for (int i = 0; i < width; ++i) {
            if (i < static_cast<int>(cells.size())) {
                std::snprintf(hex, sizeof hex, "%02x", cells[i]);
                out += hex;
            } else {
                out += "--";
            }
        }
        std::puts(out.c_str());
        cells.clear();
    };
    std::vector<int> cells;
    while ((c = std::getchar()) != EOF) {
        if (c == '\n') {
            finish_row(cells);
            continue;
        }
        if (c == 0x1b) {
            if (std::getchar() != '[') continue;
            std::string params;
            int p;
            while ((p = std::getchar()) != EOF && !(p >= 0x40 && p <= 0x7e)) params += static_cast<char>(p);
            if (p == 'm') apply_sgr(params, pen);
            continue;
        }
        if ((c & 0xC0) == 0x80) continue;  // the rest of a UTF-8 character
        cells.push_back(attribute(pen));
    }
    if (!cells.empty()) finish_row(cells);
    return 0;
}
