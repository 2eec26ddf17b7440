// The terminal's input as the machine takes it: bytes read from the terminal
// into the key decoder, and the moment a lone Esc (or a sequence cut short)
// is decided.
//
// A lone Esc is the Esc key only when nothing more is waiting and the Esc
// delay has passed since its byte arrived. A program that was busy for longer
// than the delay (drawing, or working through keys typed ahead) finds the
// rest of a sequence already waiting: it is read and decoded with the Esc,
// however late the program looks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/common/input_event.h"
#include "platform/vt/key_decoder.h"

namespace kombi::terminal {

// Where the bytes come from: the terminal, or a script in tests.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Waits at most timeout_ms (-1: without limit, 0: not at all) for bytes;
    // true when some are waiting. It may end early without any (a signal).
    virtual bool wait_for_bytes(int timeout_ms) = 0;
    // Reads some of the bytes waiting into buffer (at least one, as
    // wait_for_bytes said there are some); how many.
    virtual std::size_t read_bytes(uint8_t* buffer, std::size_t size) = 0;
    // Now, in milliseconds, on a clock that only goes forward.
    virtual int64_t now_ms() = 0;
    // True while the terminal's answer to a request is on its way: a lone
    // Esc then waits longer.
    virtual bool answer_on_its_way() { return false; }
};

class TerminalInput {
public:
    explicit TerminalInput(KeyDecoder& decoder) : decoder_(decoder) {}

    // Reads what the terminal has sent and decodes it, waiting at most
    // timeout_ms for it (-1 until something comes or a signal wakes the
    // wait), and appends the events to out. A wait while something is
    // pending ends when its time is up, with the decision.
    void read_events(InputSource& source, int timeout_ms, std::vector<InputEvent>& out);

    static constexpr std::size_t read_chunk = 4096;

private:
    void read(InputSource& source, std::vector<InputEvent>& out);

    KeyDecoder& decoder_;
};

}  // namespace kombi::terminal
