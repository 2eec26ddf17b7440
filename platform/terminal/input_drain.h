// The terminal's input read on the answers record's behalf (terminal_answers.h):
// the input's reads, followed by the record with the signals held, and a way
// out's drain of everything the terminal has sent.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/vt/terminal_answers.h"

namespace kombi::terminal {

// Holds every signal off with the thread's mask, as the record's handlers
// need while it changes.
class HeldSignals final : public SignalHold {
public:
    void hold() override;
    void release() override;

private:
    sigset_t before_{};
};

// Reads from the terminal for the input (the key decoder); the record follows
// those bytes too, with the signals held, so that a drain from a handler goes
// on with an answer whose start the input has read.
ssize_t read_for_input(AnswersOwed& owed, int in_fd, uint8_t* buffer, std::size_t size);

// On a way out: reads everything the terminal has sent (AnswersOwed::Drain
// says what and how long), the answers dropped and the rest kept in `kept`
// as far as it has room, or dropped when none is given. Async-signal-safe.
void drain_input(AnswersOwed& owed, int in_fd, int64_t answers_until_ns, KeptInput* kept = nullptr);
// The same, the bytes kept in a string (not async-signal-safe).
void drain_input(AnswersOwed& owed, int in_fd, int64_t answers_until_ns, std::string& kept);

}  // namespace kombi::terminal
