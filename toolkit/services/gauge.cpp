/*
 * Keeps a small window open for as long as a Gauge lives, with a caption, a bar and a percentage
 * in it. The constructor draws the first state; say and show then write over the same cells. What
 * was last drawn is remembered, so show touches the screen only where the bar or the number
 * changes.
 */
#include "kombi/services/gauge.h"

#include <string_view>

#include "kombi/base/decimal.h"
#include "kombi/screen/qfill.h"
#include "kombi/screen/qprint.h"
#include "kombi/startup/startup.h"
#include "kombi/window/window.h"
#include "kombi/window/wprint.h"

namespace kombi {

namespace {

constexpr int16_t full = 0xDB;   // █
constexpr int16_t empty = 0xB1;  // ▒
constexpr int16_t gauge_height = 4;

}  // namespace

Gauge::Gauge(Cp437Text title, Cp437Text caption, BoxArea area, BoxLook look)
    : row_(area.row), col_(area.col), width_(area.width), attr_(look.attr != 0 ? look.attr : scheme_window) {
    WOPEN(area.row, area.col, gauge_height, area.width, attr_, look.frame, look.shadow, look.zoom);
    if (!title.empty()) WPRINT(place_top_center, title);
    say(caption);
    if (bar_cells() > 0)
        QFILL(static_cast<int16_t>(row_ + 2), static_cast<int16_t>(col_ + 2), 1, bar_cells(), empty, attr_);
    show_percent();
}

// WCLOSE names no window, so windows opened later must be closed before the gauge goes.
Gauge::~Gauge() { WCLOSE(); }

void Gauge::say(Cp437Text caption) {
    // An empty caption is drawn even when unchanged, so the constructor's first call still blanks
    // the row.
    if (caption.view() == caption_ && !caption_.empty()) return;
    caption_ = std::string(caption);
    const auto inside = static_cast<std::size_t>(width_ - 2);
    QFILL(static_cast<int16_t>(row_ + 1), static_cast<int16_t>(col_ + 1), 1, static_cast<int16_t>(inside),
          ' ', attr_);
    QPRINTC(static_cast<int16_t>(row_ + 1), col_, static_cast<int16_t>(col_ + width_),
            std::string_view(caption_).substr(0, inside), attr_);
}

void Gauge::show(uint32_t done, uint32_t total) {
    // A total of 0, or more done than the total, counts as finished, which also keeps the
    // divisions off zero.
    if (total == 0 || done > total) done = total = 1;
    const auto percent = static_cast<int16_t>(done * 100u / total);
    const int16_t cells = bar_cells() > 0 ? bar_cells() : int16_t{0};
    const auto filled = static_cast<int16_t>(done * static_cast<uint32_t>(cells) / total);
    if (filled != filled_) {
        // Only the cells between the old and the new end change: with 20 cells, going from 1 of 4
        // to 1 of 2 fills cells 5 to 9, and going back empties them.
        const int16_t from = filled < filled_ ? filled : filled_;
        const int16_t to = filled < filled_ ? filled_ : filled;
        QFILL(static_cast<int16_t>(row_ + 2), static_cast<int16_t>(col_ + 2 + from), 1,
              static_cast<int16_t>(to - from), filled > filled_ ? full : empty, attr_);
        filled_ = filled;
    }
    if (percent != percent_) {
        percent_ = percent;
        show_percent();
    }
}

void Gauge::show_percent() const {
    // "  0%" to "100%", right after the bar and a blank.
    std::string text(3, ' ');
    const DecimalText number = decimal(percent_);  // the digits live in it
    const std::string_view digits = number.view();
    text.replace(3 - digits.size(), digits.size(), digits);
    text += '%';
    QPRINT(static_cast<int16_t>(row_ + 2), static_cast<int16_t>(col_ + width_ - 6), text, attr_);
}

}  // namespace kombi
