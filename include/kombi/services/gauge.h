// A gauge for long work: a box with a caption, a bar that fills and the
// share done in per cent, redrawn only where it changes.
#pragma once

#include <cstdint>
#include <string>

#include "kombi/base/text.h"
#include "kombi/services/box_look.h"

namespace kombi {

// Opens its box of the window stack as it is made and closes it as it goes,
// so that it stands exactly as long as the work:
//     Gauge gauge(" Saving ", "Writing the scores", {10, 20, 4, 40});
//     for (std::size_t i = 0; i < total; ++i) { work(i); gauge.show(i + 1, total); }
// The box is area.width wide and 4 rows high (area.height is not read): the
// caption centred in the first row inside, the bar and the per cent in the
// second, " ██████▒▒▒▒  60% ". It takes no input.
class Gauge {
public:
    Gauge(Cp437Text title, Cp437Text caption, BoxArea area, BoxLook look = {});
    ~Gauge();
    Gauge(const Gauge&) = delete;
    Gauge& operator=(const Gauge&) = delete;

    // done of total (more than total counts as total; a total of 0 as all
    // done). Writes only the bar cells that change, and the per cent when
    // it changes.
    void show(uint32_t done, uint32_t total);
    // A new caption, written when it differs from the one shown.
    void say(Cp437Text caption);
    // The share shown, 0 to 100.
    int16_t percent() const { return percent_; }

private:
    int16_t row_, col_, width_, attr_;
    int16_t percent_ = 0;
    int16_t filled_ = 0;  // the bar's cells that are full
    std::string caption_;

    int16_t bar_cells() const { return static_cast<int16_t>(width_ - 9); }
    void show_percent() const;
};

}  // namespace kombi
