/*
 * Waits for terminal bytes and feeds them to the key decoder, letting it settle a pending sequence
 * only when its time is up and nothing more is waiting.
 */
#include "platform/vt/terminal_input.h"

#include <span>

namespace kombi::terminal {

void TerminalInput::read(InputSource& source, std::vector<InputEvent>& out) {
    uint8_t buffer[read_chunk];
    const std::size_t n = source.read_bytes(buffer, sizeof buffer);
    decoder_.feed(std::span<const uint8_t>(buffer, n), source.now_ms(), out);
}

void TerminalInput::read_events(InputSource& source, int timeout_ms, std::vector<InputEvent>& out) {
    if (decoder_.pending()) {
        const int64_t left = decoder_.decision_due_ms(source.answer_on_its_way()) - source.now_ms();
        if (left <= 0) {
            // Its time is up, but what waits may be the rest of it.
            if (source.wait_for_bytes(0)) {
                read(source, out);
            } else {
                decoder_.expire(out);
            }
            return;
        }
        // Cuts the wait to the decision's time: with 30 ms left, a timeout of -1 or 100 becomes
        // 30, while 10 stays.
        if (timeout_ms < 0 || timeout_ms > left) timeout_ms = static_cast<int>(left);
    }
    if (source.wait_for_bytes(timeout_ms)) {
        // A signal can end the wait early, so the clock is asked again before anything pending is
        // expired.
        read(source, out);
    } else if (decoder_.pending() &&
               source.now_ms() >= decoder_.decision_due_ms(source.answer_on_its_way()) &&
               !source.wait_for_bytes(0)) {
        decoder_.expire(out);
    }
}

}  // namespace kombi::terminal
