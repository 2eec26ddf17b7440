// Frames for the presenter's tests and benchmarks: the launcher's screens
// built cell by cell (title screen, the menu window as it grows, the bar on
// each item), and frames of every code and every attribute.
#pragma once

#include <cstdint>
#include <random>
#include <string_view>

#include "kombi/base/cp437.h"
#include "kombi/base/utf8.h"
#include "platform/vt/presenter.h"

namespace kombi::testing::frames {

using kombi::terminal::Frame;

inline void put(Frame& f, int row, int col, uint8_t code, uint8_t attr) {
    f.cells[(row - 1) * 80 + (col - 1)] = static_cast<uint16_t>(code | attr << 8);
}

inline void fill(Frame& f, int row, int col, int height, int width, uint8_t code, uint8_t attr) {
    for (int r = row; r < row + height; ++r)
        for (int c = col; c < col + width; ++c) put(f, r, c, code, attr);
}

// A UTF-8 text written as its code-page-437 codes.
inline void text(Frame& f, int row, int col, std::string_view utf8, uint8_t attr) {
    for (std::size_t i = 0; i < utf8.size();)
        put(f, row, col++, static_cast<uint8_t>(kombi::cp437::from_code_point(kombi::utf8::next(utf8, i))),
            attr);
}

// A double-line box with a blank inside.
inline void box(Frame& f, int row, int col, int height, int width, uint8_t attr) {
    if (height <= 2 || width <= 2) return;
    fill(f, row, col, height, width, 0x20, attr);
    fill(f, row, col, 1, width, 0xCD, attr);
    fill(f, row + height - 1, col, 1, width, 0xCD, attr);
    fill(f, row, col, height, 1, 0xBA, attr);
    fill(f, row, col + width - 1, height, 1, 0xBA, attr);
    put(f, row, col, 0xC9, attr);
    put(f, row, col + width - 1, 0xBB, attr);
    put(f, row + height - 1, col, 0xC8, attr);
    put(f, row + height - 1, col + width - 1, 0xBC, attr);
}

inline Frame title_screen(uint8_t bright = 0x0F) {
    Frame f;
    fill(f, 1, 1, 25, 80, 0xB0, 0x30);
    box(f, 2, 3, 4, 77, 0x70);
    text(f, 3, 15, "      DÜKAT 7000 und VENDA-Spiel  Kombi-Pack      ", bright);
    text(f, 4, 11, "Zusammengestellt für alle, die gern handeln und rechnen", 0x70);
    return f;
}

// The menu window after growth pass 1-8 (8: complete, with shadow and items)
// over the title screen; bar 0 for none.
inline Frame menu(int pass, int bar, uint8_t bright = 0x0F) {
    Frame f = title_screen(bright);
    // Passes of a window at row 8, col 10, 5 x 65 growing from its centre.
    static constexpr int boxes[8][4] = {{9, 38, 3, 9},  {8, 34, 5, 17}, {8, 30, 5, 25}, {8, 26, 5, 33},
                                        {8, 22, 5, 41}, {8, 18, 5, 49}, {8, 14, 5, 57}, {8, 10, 5, 65}};
    for (int p = 0; p < pass; ++p) box(f, boxes[p][0], boxes[p][1], boxes[p][2], boxes[p][3], 0x70);
    if (pass < 8) return f;
    fill(f, 9, 8, 4, 2, 0x20, 0x00);
    fill(f, 13, 8, 1, 65, 0x20, 0x00);
    text(f, 8, 37, "[ Spiele ]", 0x70);
    text(f, 9, 28, "DÜKAT 7000 : Ein Aktienspiel ", 0x70);
    text(f, 10, 28, "VENDA      : Ein Händlerspiel", 0x70);
    text(f, 11, 39, "<Ende>", 0x70);
    if (bar > 0) {
        for (int c = 11; c <= 73; ++c) {
            auto& cell = f.cells[static_cast<std::size_t>((8 + bar - 1) * 80 + c - 1)];
            cell = static_cast<uint16_t>((cell & 0xFF) | bright << 8);
        }
    }
    return f;
}

// Every code with many attributes: cell i holds code i mod 256.
inline Frame every_code(int attribute_step = 7) {
    Frame f;
    for (int i = 0; i < 2000; ++i)
        f.cells[i] = static_cast<uint16_t>((i & 0xFF) | ((i * attribute_step + i / 256) & 0xFF) << 8);
    return f;
}

inline Frame random_frame(std::mt19937& random) {
    Frame f;
    for (auto& cell : f.cells) cell = static_cast<uint16_t>(random());
    return f;
}

}  // namespace kombi::testing::frames
