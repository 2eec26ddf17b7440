#include "kombi/screen/qprint.h"

#include "kombi/base/the_machine.h"
#include "toolkit/screen/screen_access.h"

namespace kombi {

namespace {

// One span: every byte of the text becomes a cell, each after its own retrace.
void write_text(const ScreenLookup& screen, uint16_t offset, std::string_view text, int16_t attr) {
    Machine& m = machine();
    const auto a = static_cast<uint8_t>(attr);
    m.disable_interrupts();
    for (const char ch : text) {
        retrace_wait(m, screen.status_port);
        m.write_byte(screen.segment, offset, static_cast<uint8_t>(ch));
        m.write_byte(screen.segment, static_cast<uint16_t>(offset + 1), a);
        offset = static_cast<uint16_t>(offset + 2);
    }
    m.enable_interrupts();
}

// Texts are at most 32767 bytes; a longer view is taken as its first 32767.
std::string_view limited(std::string_view text) { return text.substr(0, 32767); }

}  // namespace

void QPRINT(int16_t row, int16_t col, Cp437Text text, int16_t attr) {
    text = limited(text);
    if (text.empty()) return;
    const ScreenLookup screen = screen_lookup();
    write_text(screen, screen.offset_of(row, col), text, attr);
}

void QPRINTC(int16_t row, int16_t left_col, int16_t right_col, Cp437Text text, int16_t attr) {
    text = limited(text);
    if (text.empty()) return;
    const ScreenLookup screen = screen_lookup();
    const auto sum = static_cast<uint8_t>(static_cast<uint8_t>(left_col) + static_cast<uint8_t>(right_col));
    const auto center = static_cast<int16_t>(sum / 2);
    const auto start = static_cast<int16_t>(center - static_cast<int16_t>(text.size() / 2));
    write_text(screen, screen.offset_of(row, start), text, attr);
}

}  // namespace kombi
