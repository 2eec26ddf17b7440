#include "kombi/screen/qsave.h"

#include <type_traits>

#include "kombi/base/the_machine.h"
#include "toolkit/screen/screen_access.h"

namespace kombi {

namespace {

// One span per row; the block index d runs on through the whole block and
// stops at the end of the span given, whatever the rectangle's size. A block
// of const words is copied to the screen, any other from it.
template <typename Word>
void copy(int16_t row, int16_t col, int16_t height, int16_t width, std::span<Word> block) {
    Machine& m = machine();
    const ScreenLookup screen = screen_lookup();
    uint16_t p = screen.offset_of(row, col);
    std::size_t d = 0;
    for (int16_t y = 0; y < height && d < block.size(); ++y) {
        m.disable_interrupts();
        for (int16_t k = 0; k < width && d < block.size(); ++k, ++d) {
            retrace_wait(m, screen.status_port);
            const auto at = static_cast<uint16_t>(p + 2 * k);
            if constexpr (std::is_const_v<Word>) {
                m.write_word(screen.segment, at, block[d]);
            } else {
                block[d] = m.read_word(screen.segment, at);
            }
        }
        m.enable_interrupts();
        p = static_cast<uint16_t>(p + bytes_per_row);
    }
}

}  // namespace

void QSAVE(int16_t row, int16_t col, int16_t height, int16_t width, std::span<uint16_t> buffer) {
    copy(row, col, height, width, buffer);
}

void QREST(int16_t row, int16_t col, int16_t height, int16_t width, std::span<const uint16_t> buffer) {
    copy(row, col, height, width, buffer);
}

}  // namespace kombi
