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
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "platform/terminal/input_event.h"
#include "platform/terminal/key_decoder.h"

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

    // Takes what the terminal has sent, waiting at most timeout_ms for it (-1
    // until something comes or a signal wakes the wait), and appends the
    // events to out. A wait while something is pending ends when its time is
    // up, with the decision.
    void take(InputSource& source, int timeout_ms, std::vector<InputEvent>& out);

    static constexpr std::size_t read_chunk = 4096;

private:
    void read(InputSource& source, std::vector<InputEvent>& out);

    KeyDecoder& decoder_;
};

// Keys typed ahead for a program started in this one's place. What this
// program has read from the terminal but not used (keys decoded, bytes not
// yet decoded) would be lost with it: it goes to the started program in a
// memory file that the program inherits, named in the environment with the
// process id it keeps across the start, and the started program's terminal
// machine takes it at its start, before anything from the terminal. A
// program started further on (by a script in between) finds another process
// id and leaves it alone.
struct KeysAhead {
    std::vector<BiosKey> keys;
    std::vector<uint8_t> bytes;

    // The variable that names the memory file: "descriptor:process id".
    static constexpr const char* variable = "KOMBI_KEYS_AHEAD";

    // Before the start: writes them down, when there are any.
    static void hand_over(const std::deque<BiosKey>& keys, std::span<const uint8_t> bytes);
    // The start failed: the keys stay here, and nothing is handed over.
    static void withdraw();
    // At the start of a program: what the program before it handed over, if
    // anything; the memory file is closed and the variable removed.
    static std::optional<KeysAhead> take();
};

}  // namespace kombi::terminal
