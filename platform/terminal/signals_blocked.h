// Signals held off for a scope with the thread's mask, the mask before given
// back at its end (async-signal-safe).
#pragma once

#include <csignal>

namespace kombi::terminal {

class SignalsBlocked {
public:
    explicit SignalsBlocked(const sigset_t& set) { sigprocmask(SIG_BLOCK, &set, &before_); }
    ~SignalsBlocked() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
    SignalsBlocked(const SignalsBlocked&) = delete;
    SignalsBlocked& operator=(const SignalsBlocked&) = delete;

private:
    sigset_t before_{};
};

// Every signal there is.
inline sigset_t all_signals() {
    sigset_t all;
    sigfillset(&all);
    return all;
}

}  // namespace kombi::terminal
