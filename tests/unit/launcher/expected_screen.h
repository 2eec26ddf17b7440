// A screen painted by hand from the layout a test expects, region by region,
// and written out in the same form as the memory machine's dumps, so that a
// mismatch shows both screens side by side.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/title_screen.h"
#include "kombi/base/cp437.h"
#include "kombi/base/text.h"
#include "kombi/base/utf8.h"

namespace kombi::testing {

class ExpectedScreen {
public:
    // Cells from (row, col), counted from 1, with one character each.
    void fill(int row, int col, int height, int width, uint8_t ch, uint8_t attr) {
        for (int r = row; r < row + height; ++r)
            for (int c = col; c < col + width; ++c) cells_[index(r, c)] = {ch, attr};
    }
    // A code-page-437 text from (row, col) in one attribute.
    void text(int row, int col, std::string_view cp437_text, uint8_t attr) {
        for (std::size_t i = 0; i < cp437_text.size(); ++i)
            cells_[index(row, col + static_cast<int>(i))] = {static_cast<uint8_t>(cp437_text[i]), attr};
    }
    // New attributes, characters kept.
    void attr(int row, int col, int width, uint8_t attr) {
        for (int c = col; c < col + width; ++c) cells_[index(row, c)].attr = attr;
    }
    // A double frame around the rectangle, inside blank.
    void double_box(int row, int col, int height, int width, uint8_t attr) {
        fill(row, col, height, width, ' ', attr);
        fill(row, col, 1, width, 0xCD, attr);  // ═
        fill(row + height - 1, col, 1, width, 0xCD, attr);
        fill(row, col, height, 1, 0xBA, attr);  // ║
        fill(row, col + width - 1, height, 1, 0xBA, attr);
        fill(row, col, 1, 1, 0xC9, attr);                           // ╔
        fill(row, col + width - 1, 1, 1, 0xBB, attr);               // ╗
        fill(row + height - 1, col, 1, 1, 0xC8, attr);              // ╚
        fill(row + height - 1, col + width - 1, 1, 1, 0xBC, attr);  // ╝
    }

    // The whole screen in the form of screen_text() and attribute_map().
    std::string text_dump() const {
        std::string out;
        for (int r = 1; r <= 25; ++r) {
            for (int c = 1; c <= 80; ++c) utf8::append(out, cp437::glyph(cells_[index(r, c)].ch));
            out += '\n';
        }
        return out;
    }
    std::string attribute_dump() const {
        static constexpr char hex[] = "0123456789ABCDEF";
        std::string out;
        for (int r = 1; r <= 25; ++r) {
            for (int c = 1; c <= 80; ++c) {
                out += hex[cells_[index(r, c)].attr >> 4];
                out += hex[cells_[index(r, c)].attr & 0x0F];
            }
            out += '\n';
        }
        return out;
    }

private:
    struct Cell {
        uint8_t ch = ' ';
        uint8_t attr = 0;
    };
    static std::size_t index(int row, int col) {
        return static_cast<std::size_t>((row - 1) * 80 + (col - 1));
    }
    std::array<Cell, 25 * 80> cells_{};
};

// The launcher's title screen; bright is the attribute of the title bar.
inline ExpectedScreen title_screen(uint8_t bright) {
    using namespace kombi::literals;
    ExpectedScreen screen;
    screen.fill(1, 1, 25, 80, 0xB0, 0x30);  // ░ in black on cyan
    screen.double_box(2, 3, 4, 77, 0x70);
    screen.text(3, 15, "      DÜKAT 7000 und VENDA-Spiel  Kombi-Pack      "_cp437, bright);
    screen.text(4, 11, credit_line, 0x70);  // 59 characters, its text free
    return screen;
}

// The game menu over the title screen, the bar on the given item.
inline ExpectedScreen game_menu_screen(uint8_t bright, int bar_item) {
    using namespace kombi::literals;
    ExpectedScreen screen = title_screen(bright);
    screen.double_box(8, 10, 5, 65, 0x70);
    screen.text(8, 37, "[ Spiele ]"_cp437, 0x70);
    screen.text(9, 28, "DÜKAT 7000 : Ein Aktienspiel "_cp437, 0x70);
    screen.text(10, 28, "VENDA      : Ein Händlerspiel"_cp437, 0x70);
    screen.text(11, 39, "<Ende>"_cp437, 0x70);
    screen.fill(9, 8, 4, 2, ' ', 0x00);    // shadow beside the window
    screen.fill(13, 8, 1, 65, ' ', 0x00);  // and below it
    screen.attr(8 + bar_item, 11, 63, bright);
    return screen;
}

}  // namespace kombi::testing
