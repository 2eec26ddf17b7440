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

#include <csignal>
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

private:
    volatile sig_atomic_t count_ = 0;
    volatile int64_t deadline_ns_ = 0;  // written only with the signals that read it held
};

// The monotonic clock in nanoseconds (async-signal-safe).
int64_t monotonic_now_ns();

}  // namespace kombi::terminal
