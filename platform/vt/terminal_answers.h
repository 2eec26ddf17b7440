// The answers the terminal owes: device-attributes requests (CSI c) sent,
// whose answers have not come yet. A request goes behind the start's
// questions and behind each paced frame; its answer (CSI ? ... c) comes once
// the terminal has read everything before it.
//
// One record for the whole process, so that every way out can take the
// answers still on their way before the terminal is given back: the
// ordinary end, a program start, a suspension and the host's signal
// handlers, which is why its state fits sig_atomic_t and why a host with
// such handlers holds them off while the record changes (SignalHold). An
// answer left behind would be read by the shell as typed, or by the started
// program as keys. The record follows the bracketed pastes in the input too:
// inside one nothing is an answer, and a way out reads a paste to its end.
//
// The record reads nothing itself: the host reads the terminal and shows it
// the bytes (input_read for the input's reads, a Drain for a way out's).
#pragma once

#include <csignal>
#include <cstddef>
#include <cstdint>

#include "platform/vt/answer_scanning.h"

namespace kombi::terminal {

// How a host holds off its signal handlers while the record changes.
class SignalHold {
public:
    virtual void hold() = 0;
    virtual void release() = 0;

protected:
    ~SignalHold() = default;
};

class AnswersOwed {
public:
    // A request went out; its answer is waited for until deadline_ns at most
    // (on the monotonic clock).
    void asked(int64_t deadline_ns);
    // An answer came (in time or late).
    void answered();
    // Requests whose answers have not come, overdue ones included: on a way
    // out they are still waited for.
    bool unanswered() const { return unanswered_ > 0; }
    // How many answers came so far: one that came in a drain from a handler
    // counts too.
    int heard() const { return heard_; }
    // The answers on their way are overdue: none holds the frames any
    // longer (a way out still waits for them).
    void forget() { count_ = 0; }
    // None will come (the request never went out, or a way out waited for
    // them long enough).
    void forget_all() {
        count_ = 0;
        unanswered_ = 0;
    }

    bool owed() const { return count_ > 0; }
    // True while an answer is owed and not yet overdue.
    bool on_its_way(int64_t now_ns) const { return owed() && now_ns < deadline_ns_; }
    int64_t deadline_ns() const { return deadline_ns_; }

    // The host whose handlers read the record; none by default.
    void hold_signals_with(SignalHold* hold) { hold_ = hold; }

    // How long a way out waits for the answers not yet come: a terminal
    // over a slow link answers the start's questions seconds late.
    static constexpr int64_t way_out_wait_ns = 2'000'000'000;
    static constexpr int64_t paste_wait_ns = 1'000'000'000;
    static constexpr int64_t drain_bound_ns = 5'000'000'000;
    // A string kept for a drain holds this much at most.
    static constexpr std::size_t kept_bound = std::size_t{1} << 20;

    // Bytes that came from the terminal by another way than the input's
    // reads (handed over by the program before), at now_ns: the paste marks
    // in them count.
    void follow(const uint8_t* bytes, std::size_t size, int64_t now_ns);
    // The input read these bytes at now_ns (the host holds its signals from
    // before the read until this returns, so that a drain from a handler goes
    // on with an answer whose start the input has read).
    void input_read(const uint8_t* bytes, std::size_t size, int64_t now_ns);
    // True, once, when a drain finished an answer whose start the input had
    // read: the input then drops that start, the rest of it is gone.
    // Not async-signal-safe: the input's own question.
    bool take_finished_elsewhere() {
        const sig_atomic_t finished = finished_elsewhere_;  // a drain may count on meanwhile
        if (finished == finished_seen_) return false;
        finished_seen_ = finished;
        return true;
    }

    // On a way out, everything the terminal has sent is read, so that
    // nothing is left for the shell or for a started program to take as
    // typed: a Drain follows what the host reads. The answers not yet come
    // are waited for until answers_until_ns (counted by the host from the
    // moment of the way out; longer while the bytes of one are still
    // coming), a paste open until its end mark (or its own wait of
    // paste_wait_ns after its last byte), and whatever else is waiting is
    // read too, within drain_bound_ns in all. The answers (outside pastes)
    // are dropped; the other bytes are kept in `kept`, as far as it has room,
    // or dropped when none is given. What has not come by the end is
    // forgotten. Async-signal-safe.
    class Drain {
    public:
        // From now_ns on, within drain_bound_ns.
        Drain(AnswersOwed& owed, KeptInput* kept, int64_t now_ns);
        ~Drain() { owed_.forget_all(); }  // what did not come in time is not waited for again
        Drain(const Drain&) = delete;
        Drain& operator=(const Drain&) = delete;

        // The drain's bound has passed: it reads no more.
        bool expired(int64_t now_ns) const { return now_ns >= bound_ns_; }
        // Until when the host waits for more bytes at now_ns (never past the
        // drain's bound): what is waiting now at the least.
        int64_t wait_until(int64_t now_ns, int64_t answers_until_ns);
        // The host read these bytes at now_ns, with its signals held.
        void read(const uint8_t* bytes, std::size_t size, int64_t now_ns);

    private:
        AnswersOwed& owed_;
        KeptInput* kept_;
        int64_t bound_ns_;
        int64_t last_byte_ns_;
        answer_scanning::Following following_;
    };

private:
    // A drain heard an answer; one whose start the input had read is told to it.
    void count_answer(bool begun_elsewhere);

    SignalHold* hold_ = nullptr;
    volatile sig_atomic_t count_ = 0;
    volatile sig_atomic_t unanswered_ = 0;
    volatile sig_atomic_t heard_ = 0;
    volatile sig_atomic_t paste_ = 0;               // inside a paste and how much of a mark the bytes end in
    volatile int64_t last_byte_ns_ = 0;             // when the input last read a byte
    volatile sig_atomic_t scanned_ = 0;             // where in an answer the bytes read so far end
    volatile sig_atomic_t finished_elsewhere_ = 0;  // counted by the drains, wrapping
    sig_atomic_t finished_seen_ = 0;                // how many of them the input has heard of
    volatile int64_t deadline_ns_ = 0;              // written only with the signals that read it held
};

}  // namespace kombi::terminal
