#include "platform/terminal/terminal_answers.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <string_view>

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

constexpr uint8_t esc = 0x1B;

// Follows the marks of bracketed pastes in the bytes as they come: CSI 200 ~
// opens a paste, CSI 201 ~ ends it. The state fits a sig_atomic_t: whether a
// paste is open, and how many bytes of the next mark the bytes end in.
class PasteMarks {
public:
    explicit PasteMarks(sig_atomic_t state = 0)
        : open_((state & open_bit) != 0), matched_(static_cast<std::size_t>(state & ~open_bit)) {}
    sig_atomic_t state() const { return (open_ ? open_bit : 0) | static_cast<sig_atomic_t>(matched_); }
    bool open() const { return open_; }

    // True when byte completes a mark.
    bool feed(uint8_t byte) {
        const std::string_view mark = open_ ? end_mark : opening_mark;
        if (byte == static_cast<uint8_t>(mark[matched_])) {
            if (++matched_ < mark.size()) return false;
            open_ = !open_;
            matched_ = 0;
            return true;
        }
        matched_ = byte == esc ? 1 : 0;
        return false;
    }

    // Follows the bytes; where the last mark completed in them ends (0: none did).
    std::size_t follow(const uint8_t* bytes, std::size_t size) {
        std::size_t after_mark = 0;
        for (std::size_t i = 0; i < size; ++i) {
            if (matched_ == 0) {  // a mark starts with the only Esc in it
                const void* next = std::memchr(bytes + i, esc, size - i);
                if (next == nullptr) break;
                i = static_cast<std::size_t>(static_cast<const uint8_t*>(next) - bytes);
            }
            if (feed(bytes[i])) after_mark = i + 1;
        }
        return after_mark;
    }

private:
    static constexpr sig_atomic_t open_bit = 0x10;
    static constexpr std::string_view opening_mark = "\x1b[200~";
    static constexpr std::string_view end_mark = "\x1b[201~";
    bool open_;
    std::size_t matched_;
};

// A byte that can be no part of an answer under way.
bool ends_no_answer(uint8_t byte) {
    return byte != esc && byte != '[' && byte != '?' && byte != ';' && (byte < '0' || byte > '9');
}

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
    unanswered_ = unanswered_ + 1;
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

void AnswersOwed::answered() {
    if (count_ > 0) count_ = count_ - 1;
    if (unanswered_ > 0) unanswered_ = unanswered_ - 1;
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
        const int64_t now = monotonic_now_ns();
        const auto count = static_cast<std::size_t>(n);
        // A paste quiet for its whole wait is over, as the input takes it.
        PasteMarks marks(paste_);
        if (marks.open() && now - last_byte_ns_ >= paste_wait_ns) marks = PasteMarks();
        // Answers count only outside pastes, and only from the last mark on.
        const std::size_t after_mark = marks.follow(buffer, count);
        paste_ = marks.state();
        last_byte_ns_ = now;
        if (marks.open() || ends_no_answer(buffer[count - 1])) {
            // A last byte that can be no part of an answer under way leaves
            // none (the common case: a whole answer, a key).
            scanned_ = static_cast<sig_atomic_t>(AnswerScanner::State::outside);
        } else {
            // Else only the bytes from the last Esc count, as an Esc starts
            // anew whatever came before it.
            std::size_t from = count;
            while (from > after_mark && buffer[from - 1] != esc) --from;
            const bool fresh = from > after_mark || after_mark > 0;
            AnswerScanner scanner(fresh ? AnswerScanner::State::outside
                                        : static_cast<AnswerScanner::State>(scanned_));
            for (std::size_t i = from > after_mark ? from - 1 : after_mark; i < count; ++i)
                scanner.feed(buffer[i]);
            scanned_ = static_cast<sig_atomic_t>(scanner.state());
        }
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
    errno = read_errno;
    return n;
}

bool AnswersOwed::in_paste() const {
    return PasteMarks(paste_).open() && monotonic_now_ns() - last_byte_ns_ < paste_wait_ns;
}

void AnswersOwed::follow(const uint8_t* bytes, std::size_t size) {
    PasteMarks marks(paste_);
    marks.follow(bytes, size);
    paste_ = marks.state();
    if (size > 0) last_byte_ns_ = monotonic_now_ns();
}

namespace {

// What a take follows in the bytes it reads, one at a time: the answer under
// way, the paste marks, and where the answer being read began in the bytes kept.
struct Taking {
    AnswerScanner scanner;
    PasteMarks marks;
    bool begun_elsewhere;  // the answer under way began in the input's read
    std::size_t answer_start;

    enum class Heard : uint8_t { nothing, answer, answer_begun_elsewhere };

    Heard take(uint8_t byte, KeptInput* kept) {
        const bool inside = marks.open();
        marks.feed(byte);
        if (kept != nullptr) {
            if (byte == esc && !inside) answer_start = kept->size;  // an answer has one Esc, at its start
            if (kept->size < kept->capacity) kept->data[kept->size++] = byte;
        }
        if (inside || marks.open()) {
            // A paste's text is no answer, and no answer goes on across it.
            scanner = AnswerScanner();
            begun_elsewhere = false;
            return Heard::nothing;
        }
        const bool answer_ends = scanner.feed(byte);
        const bool elsewhere = begun_elsewhere;
        // Whatever ends or breaks off the answer begun elsewhere, the bytes
        // from here on are no part of it.
        if (answer_ends || byte == esc || scanner.state() == AnswerScanner::State::outside)
            begun_elsewhere = false;
        if (!answer_ends) return Heard::nothing;
        if (kept != nullptr) kept->size = std::min(kept->size, answer_start);
        return elsewhere ? Heard::answer_begun_elsewhere : Heard::answer;
    }
};

// Until when a take waits for more bytes: what is waiting now at the least,
// the answers not yet come until answers_until_ns (longer while the bytes
// of one are still coming), a paste open for its own wait.
int64_t waited_until(const Taking& taking, bool unanswered, int64_t now_ns, int64_t last_byte_ns,
                     int64_t answers_until_ns) {
    // The bytes of an answer under way come this close together at the least.
    constexpr int64_t answer_byte_wait_ns = 500'000'000;
    int64_t until = now_ns;
    if (unanswered) {
        until = std::max(until, answers_until_ns);
        if (taking.scanner.state() != AnswerScanner::State::outside)
            until = std::max(until, last_byte_ns + answer_byte_wait_ns);
    }
    if (taking.marks.open()) until = std::max(until, last_byte_ns + AnswersOwed::paste_wait_ns);
    return until;
}

}  // namespace

void AnswersOwed::take(int in_fd, int64_t answers_until_ns, KeptInput* kept) {
    const int saved_errno = errno;
    const int64_t bound = monotonic_now_ns() + take_bound_ns;
    // An answer whose start the input read goes on here, and so does a paste.
    const AnswerScanner scanner(static_cast<AnswerScanner::State>(scanned_));
    Taking taking{scanner, PasteMarks(paste_), scanner.state() != AnswerScanner::State::outside,
                  kept != nullptr ? kept->size : 0};
    int64_t last_byte_ns = last_byte_ns_;
    uint8_t chunk[512];
    for (int64_t now = monotonic_now_ns(); now < bound;
         now = monotonic_now_ns()) {  // input without end stops
        if (taking.marks.open() && now - last_byte_ns >= paste_wait_ns) taking.marks = PasteMarks();  // over
        const int64_t until =
            std::min(waited_until(taking, unanswered_ > 0, now, last_byte_ns, answers_until_ns), bound);
        pollfd watched{in_fd, POLLIN, 0};
        const int ready = poll(&watched, 1, static_cast<int>((until - now + 999'999) / 1'000'000));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0 || (watched.revents & POLLIN) == 0) break;
        // A handler's take between the read and the record would go on from
        // where the bytes before these ended.
        sigset_t all, before;
        sigfillset(&all);
        sigprocmask(SIG_BLOCK, &all, &before);
        const ssize_t n = read(in_fd, chunk, sizeof chunk);
        const bool again = n < 0 && (errno == EINTR || errno == EAGAIN);
        if (n > 0) {
            last_byte_ns = monotonic_now_ns();
            for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i)
                if (const Taking::Heard h = taking.take(chunk[i], kept); h != Taking::Heard::nothing)
                    count_answer(h == Taking::Heard::answer_begun_elsewhere);
            scanned_ = static_cast<sig_atomic_t>(taking.scanner.state());
            paste_ = taking.marks.state();
            last_byte_ns_ = last_byte_ns;
        }
        sigprocmask(SIG_SETMASK, &before, nullptr);
        if (n <= 0 && !again) break;
    }
    forget_all();  // what did not come in time is not waited for again
    errno = saved_errno;
}

void AnswersOwed::count_answer(bool begun_elsewhere) {
    answered();
    if (begun_elsewhere)
        finished_elsewhere_ = static_cast<sig_atomic_t>(static_cast<unsigned>(finished_elsewhere_) + 1u);
}

void AnswersOwed::take(int in_fd, int64_t answers_until_ns, std::string& kept) {
    std::string room(kept_bound, '\0');
    KeptInput input{reinterpret_cast<uint8_t*>(room.data()), room.size()};
    take(in_fd, answers_until_ns, &input);
    kept.append(room.data(), input.size);
}

}  // namespace kombi::terminal
