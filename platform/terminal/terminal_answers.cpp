#include "platform/terminal/terminal_answers.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

namespace kombi::terminal {

namespace {

// Finds the end of each answer in the bytes as they come: Esc, '[', '?',
// digits and ';', then 'c'. Any other byte starts the search anew, and an
// Esc anywhere starts a new answer: the one behind an Esc the user typed
// just before it (Esc Esc [ ? ... c) is an answer all the same.
class AnswerScanner {
public:
    enum class State : uint8_t { outside, esc, csi, parameters };

    explicit AnswerScanner(State from = State::outside) : state_(from) {}
    State state() const { return state_; }

    // True when byte ends an answer.
    bool feed(uint8_t byte) {
        switch (state_) {
            case State::outside: break;
            case State::esc:
                if (byte != '[') break;
                state_ = State::csi;
                return false;
            case State::csi:
                if (byte != '?') break;
                state_ = State::parameters;
                return false;
            case State::parameters:
                if ((byte >= '0' && byte <= '9') || byte == ';') return false;
                if (byte == 'c') {
                    state_ = State::outside;
                    return true;
                }
                break;
        }
        state_ = byte == 0x1B ? State::esc : State::outside;
        return false;
    }

private:
    State state_;
};

}  // namespace

int64_t monotonic_now_ns() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

void AnswersOwed::asked(int64_t deadline_ns) {
    // The handlers that read the record wait while it changes.
    sigset_t all, before;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &before);
    const int64_t before_ns = deadline_ns_;
    deadline_ns_ = count_ > 0 ? std::max(before_ns, deadline_ns) : deadline_ns;
    count_ = count_ + 1;
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

void AnswersOwed::answered() {
    if (count_ > 0) count_ = count_ - 1;
    heard_ = static_cast<sig_atomic_t>(static_cast<unsigned>(heard_) + 1u);  // wraps, never overflows
}

ssize_t AnswersOwed::read_for_input(int in_fd, uint8_t* buffer, std::size_t size) {
    // A handler between the read and the scan would go on from where the
    // bytes before these ended.
    sigset_t all, before;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &before);
    const ssize_t n = read(in_fd, buffer, size);
    const int read_errno = errno;
    if (n > 0) {
        // A last byte that can be no part of an answer under way leaves none
        // (the common case: a whole answer, a key); else only the bytes from
        // the last Esc count, as an Esc starts anew whatever came before it.
        const uint8_t last = buffer[n - 1];
        if (last != 0x1B && last != '[' && last != '?' && last != ';' && (last < '0' || last > '9')) {
            scanned_ = static_cast<sig_atomic_t>(AnswerScanner::State::outside);
        } else {
            std::size_t from = static_cast<std::size_t>(n);
            while (from > 0 && buffer[from - 1] != 0x1B) --from;
            AnswerScanner scanner(from > 0 ? AnswerScanner::State::outside
                                           : static_cast<AnswerScanner::State>(scanned_));
            for (std::size_t i = from > 0 ? from - 1 : 0; i < static_cast<std::size_t>(n); ++i)
                scanner.feed(buffer[i]);
            scanned_ = static_cast<sig_atomic_t>(scanner.state());
        }
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
    errno = read_errno;
    return n;
}

void AnswersOwed::take(int in_fd, int64_t latest_ns, std::string* kept) {
    const int saved_errno = errno;
    const int64_t deadline = deadline_ns_;
    const int64_t until = std::min(deadline, latest_ns);
    // An answer whose start the input read goes on here.
    AnswerScanner scanner(static_cast<AnswerScanner::State>(scanned_));
    bool begun_elsewhere = scanner.state() != AnswerScanner::State::outside;
    std::size_t answer_start = 0;  // in kept: where the answer being read began
    while (owed()) {
        const int64_t left_ms = (until - monotonic_now_ns()) / 1'000'000;
        if (left_ms <= 0) break;
        pollfd watched{in_fd, POLLIN, 0};
        const int ready = poll(&watched, 1, static_cast<int>(left_ms));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0 || (watched.revents & POLLIN) == 0) break;
        uint8_t byte = 0;
        const ssize_t n = read(in_fd, &byte, 1);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n != 1) break;
        if (kept != nullptr) {
            if (byte == 0x1B) answer_start = kept->size();  // an answer has one Esc, at its start
            kept->push_back(static_cast<char>(byte));
        }
        const bool answer_ends = scanner.feed(byte);
        scanned_ = static_cast<sig_atomic_t>(scanner.state());
        if (answer_ends) {
            answered();
            if (begun_elsewhere)
                finished_elsewhere_ =
                    static_cast<sig_atomic_t>(static_cast<unsigned>(finished_elsewhere_) + 1u);
            if (kept != nullptr) kept->resize(answer_start);
        }
        // Whatever ends or breaks off the answer begun elsewhere, the bytes
        // from here on are no part of it.
        if (answer_ends || byte == 0x1B || scanner.state() == AnswerScanner::State::outside)
            begun_elsewhere = false;
    }
    forget();  // what did not come in time is not waited for again
    errno = saved_errno;
}

}  // namespace kombi::terminal
