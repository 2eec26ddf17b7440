// The answers the terminal owes: device-attributes requests (CSI c) sent,
// whose answers have not come yet. A request goes behind the start's
// questions and behind each paced frame; its answer (CSI ? ... c) comes once
// the terminal has read everything before it.
//
// One record for the whole process, so that every way out can take the
// answers still on their way before the terminal is given back: the
// ordinary end, a program start, and the signal handlers, which is why it is
// read and written with async-signal-safe means only. An answer left behind
// would be read by the shell as typed, or by the started program as keys.
#pragma once

#include <sys/types.h>

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kombi::terminal {

class AnswersOwed {
public:
    // A request went out; its answer is waited for until deadline_ns at most
    // (on the monotonic clock).
    void asked(int64_t deadline_ns);
    // An answer came.
    void answered();
    // How many answers came so far: one that came in a take from a handler
    // counts too.
    int heard() const { return heard_; }
    // The answers on their way will not come here (they went elsewhere, or
    // are overdue): none is waited for.
    void forget() { count_ = 0; }

    bool owed() const { return count_ > 0; }
    // True while an answer is owed and not yet overdue.
    bool on_its_way(int64_t now_ns) const { return owed() && now_ns < deadline_ns_; }
    int64_t deadline_ns() const { return deadline_ns_; }

    // Reads the terminal, one byte at a time, until every answer owed has
    // come, or until the deadline or latest_ns, whichever is first. What
    // comes after the last answer stays unread; what comes before it is
    // dropped, or kept in `kept` when one is given (the keys typed
    // meanwhile, for a program that takes over); what has not come by then
    // is forgotten. Async-signal-safe without `kept`.
    void take(int in_fd, int64_t latest_ns, std::string* kept = nullptr);

    // Reads from the terminal for the input (the key decoder): the record
    // follows those bytes too, with the signals held, so that a take from a
    // handler goes on with an answer whose start the input has read.
    ssize_t read_for_input(int in_fd, uint8_t* buffer, std::size_t size);
    // True, once, when a take finished an answer whose start the input had
    // read: the input then drops that start, the rest of it is gone.
    // Not async-signal-safe: the input's own question.
    bool take_finished_elsewhere() {
        const sig_atomic_t finished = finished_elsewhere_;  // a take may count on meanwhile
        if (finished == finished_seen_) return false;
        finished_seen_ = finished;
        return true;
    }

private:
    volatile sig_atomic_t count_ = 0;
    volatile sig_atomic_t heard_ = 0;
    volatile sig_atomic_t scanned_ = 0;             // where in an answer the bytes read so far end
    volatile sig_atomic_t finished_elsewhere_ = 0;  // counted by the takes, wrapping
    sig_atomic_t finished_seen_ = 0;                // how many of them the input has heard of
    volatile int64_t deadline_ns_ = 0;              // written only with the signals that read it held
};

// The monotonic clock in nanoseconds (async-signal-safe).
int64_t monotonic_now_ns();

}  // namespace kombi::terminal
