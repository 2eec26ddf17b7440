// The fewest bytes that show a sequence of screens on a terminal with given
// capabilities: the limit the presenter's output is measured against.
//
// Each frame's rows are painted by an exhaustive search: every way to cover
// a row's changed cells with groups of one look (printed, repeated with REP,
// or for blanks erased with ECH, where the terminal has them; unchanged
// cells sent again where that is cheaper than moving over them), every pen
// a group may leave behind (the parts of the pen a blank does not show set
// as any text of the row wants them), and the shortest cursor move before
// each group (the same candidate moves as the presenter's: CUP, CUU, CUD,
// CUF, CUB, CHA, CR, BS, LF, IND). SGR sequences are the shortest for the
// pen asked (colors.h). The row's cheapest end goes on to the next row. The
// cursor's own show, hide and place count where the screens ask for them;
// hiding the cursor while cells are drawn does not (no screen shows it).
// Where the clear leaves the terminal's own background (no ECH), a cell
// still holding that blank counts as the PC's blank in frames taken while
// the program draws, as the presenter takes it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/vt/colors.h"
#include "platform/vt/glyph_set.h"
#include "platform/vt/presenter.h"
#include "platform/vt/presenter_moves.h"

namespace kombi::bench {

class FewestBytes {
public:
    explicit FewestBytes(const terminal::TerminalCapabilities& capabilities)
        : capabilities_(capabilities), looks_(terminal::AttributeMeaning::colors) {}

    // The bytes that bring the terminal from the last screen to frame; the
    // first from a terminal of unknown contents.
    std::size_t show(const terminal::Frame& frame) {
        using namespace terminal;
        std::size_t bytes = 0;
        std::array<uint16_t, 2000> wanted{};
        for (std::size_t i = 0; i < wanted.size(); ++i) wanted[i] = looks_.look(frame.cells[i]);
        const uint16_t blank = looks_.look(0x0720);
        if (first_) {
            first_ = false;
            bytes += 4;  // CSI 2 J
            if (capabilities_.erase_characters) {
                SgrText sgr;
                rendition_ = sgr_for(nullptr, style_of(blank, AttributeMeaning::colors),
                                     capabilities_.true_color, sgr);
                rendition_known_ = true;
                bytes += sgr.size;
                shown_.fill(blank);
            } else {
                shown_.fill(unknown_look);
            }
        }
        for (int row = 1; row <= 25; ++row) bytes += paint_row(wanted, row, frame.in_passing, blank);
        // The cursor as the screen shows it.
        const TextCursor& cursor = frame.cursor;
        const bool visible =
            cursor.visible && cursor.row >= 1 && cursor.row <= 25 && cursor.col >= 1 && cursor.col <= 80;
        if (visible) {
            MoveText move;
            cursor_move(spot_, cursor.row, cursor.col, move);
            bytes += move.size;
            spot_ = {cursor.row, cursor.col};
            if (cursor.block != block_ || !shape_known_) bytes += 5;  // DECSCUSR
            shape_known_ = true;
            block_ = cursor.block;
        }
        if (visible != cursor_visible_) bytes += 6;  // CSI ? 25 h or l
        cursor_visible_ = visible;
        return bytes;
    }

private:
    struct State {
        int row, col;  // the cursor; col 0 unknown
        bool known;
        terminal::Rendition pen;
        auto key() const {
            return std::make_tuple(row, col, known, pen.fg, pen.bg, pen.bold, pen.underline, pen.blink,
                                   pen.reverse);
        }
        bool operator<(const State& other) const { return key() < other.key(); }
    };

    static std::size_t csi_size(int n) { return 3 + (n == 1 ? 0 : n >= 100 ? 3 : n >= 10 ? 2 : 1); }

    std::size_t paint_row(const std::array<uint16_t, 2000>& wanted, int row, bool in_passing,
                          uint16_t blank) {
        using namespace terminal;
        const std::size_t base = static_cast<std::size_t>((row - 1) * 80);
        std::array<bool, 82> changed{};
        bool any = false;
        for (int col = 1; col <= 80; ++col) {
            const uint16_t w = wanted[base + col - 1], s = shown_[base + col - 1];
            const bool deferred =
                in_passing && !capabilities_.erase_characters && s == unknown_look && w == blank;
            changed[col] = w != s && !deferred;
            any = any || changed[col];
        }
        if (!any) return 0;
        // The text styles of the row: what a blank's free parts may be set to.
        std::vector<Style> texts;
        for (int col = 1; col <= 80; ++col) {
            const Style style = style_of(wanted[base + col - 1], AttributeMeaning::colors);
            if (style.care == care_all) texts.push_back(style);
        }
        std::sort(texts.begin(), texts.end(), [](const Style& a, const Style& b) {
            return std::tie(a.pen.fg, a.pen.bold, a.pen.blink) < std::tie(b.pen.fg, b.pen.bold, b.pen.blink);
        });
        std::vector<std::map<State, std::size_t>> at(82);
        at[1][{spot_.row, spot_.col, rendition_known_, rendition_}] = 0;
        for (int i = 1; i <= 80; ++i) {
            for (const auto& [state, cost] : at[i]) {
                auto offer = [&](int next, const State& s, std::size_t c) {
                    auto [it, fresh] = at[next].try_emplace(s, c);
                    if (!fresh && c < it->second) it->second = c;
                };
                if (!changed[i]) offer(i + 1, state, cost);
                const uint16_t look = wanted[base + i - 1];
                int run_end = i;
                while (run_end < 80 && wanted[base + run_end] == look) ++run_end;
                // Where a group may end: the run's end, and the end of each
                // changed stretch inside it.
                std::vector<int> ends;
                for (int j = i; j <= run_end; ++j)
                    if (j == run_end || (changed[j] && !changed[j + 1])) ends.push_back(j);
                MoveText move;
                cursor_move({state.row, state.col}, row, i, move);
                const Style base_style = style_of(look, AttributeMeaning::colors);
                std::vector<Style> styles{base_style};
                if (base_style.care != care_all)
                    for (const Style& text : texts) {
                        Style borrowed = base_style;
                        const uint8_t free = static_cast<uint8_t>(~base_style.care & care_all);
                        if (free & care_fg) borrowed.pen.fg = text.pen.fg;
                        if (free & care_bold) borrowed.pen.bold = text.pen.bold;
                        if (free & care_blink) borrowed.pen.blink = text.pen.blink;
                        if (free & care_underline) borrowed.pen.underline = text.pen.underline;
                        if (free & care_reverse) borrowed.pen.reverse = text.pen.reverse;
                        borrowed.care = care_all;
                        styles.push_back(borrowed);
                    }
                const uint8_t code = static_cast<uint8_t>(look);
                const Glyph& glyph = glyphs_[code];
                const bool repeats =
                    capabilities_.repeat_character || (capabilities_.repeat_ascii && glyph.size == 1 &&
                                                       static_cast<unsigned char>(glyph.bytes[0]) < 0x80);
                const bool erasable = capabilities_.erase_characters && code == 0x20;
                for (const Style& style : styles) {
                    std::size_t sgr_cost = 0;
                    Rendition pen = state.pen;
                    if (!state.known || !fits(state.pen, style)) {
                        SgrText sgr;
                        pen =
                            sgr_for(state.known ? &state.pen : nullptr, style, capabilities_.true_color, sgr);
                        sgr_cost = sgr.size;
                    }
                    const std::size_t before = cost + move.size + sgr_cost;
                    for (const int j : ends) {
                        const int count = j - i + 1;
                        const int after = j + 1 > 80 ? 0 : j + 1;
                        std::size_t way = static_cast<std::size_t>(count) * glyph.size;
                        if (count >= 2 && repeats) way = std::min(way, glyph.size + csi_size(count - 1));
                        offer(j + 1, {row, after, true, pen}, before + way);
                        if (erasable) offer(j + 1, {row, i, true, pen}, before + csi_size(count));
                    }
                }
            }
        }
        const auto best = std::min_element(at[81].begin(), at[81].end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
        spot_ = terminal::CursorSpot{best->first.row, best->first.col};
        rendition_ = best->first.pen;
        rendition_known_ = best->first.known;
        for (int col = 1; col <= 80; ++col)
            if (changed[col]) shown_[base + col - 1] = wanted[base + col - 1];
        return best->second;
    }

    terminal::TerminalCapabilities capabilities_;
    terminal::LookTable looks_;
    terminal::GlyphSet glyphs_;
    std::array<uint16_t, 2000> shown_{};
    bool first_ = true;
    terminal::CursorSpot spot_{};
    terminal::Rendition rendition_{};
    bool rendition_known_ = false;
    bool cursor_visible_ = true;  // unknown at start: a hidden first screen pays for the hide
    bool shape_known_ = false;
    bool block_ = false;
};

}  // namespace kombi::bench
