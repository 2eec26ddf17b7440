#include "platform/vt/terminal_answers.h"

#include <algorithm>

namespace kombi::terminal {

using answer_scanning::AnswerScanner;
using answer_scanning::ends_no_answer;
using answer_scanning::esc_byte;
using answer_scanning::Following;
using answer_scanning::PasteMarks;

namespace {

// Holds the host's signal handlers off for a scope.
class Held {
public:
    explicit Held(SignalHold* hold) : hold_(hold) {
        if (hold_ != nullptr) hold_->hold();
    }
    ~Held() {
        if (hold_ != nullptr) hold_->release();
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

private:
    SignalHold* hold_;
};

}  // namespace

void AnswersOwed::asked(int64_t deadline_ns) {
    // The handlers that read the record wait while it changes.
    const Held held(hold_);
    const int64_t before_ns = deadline_ns_;
    deadline_ns_ = count_ > 0 ? std::max(before_ns, deadline_ns) : deadline_ns;
    count_ = count_ + 1;
    unanswered_ = unanswered_ + 1;
}

void AnswersOwed::answered() {
    if (count_ > 0) count_ = count_ - 1;
    if (unanswered_ > 0) unanswered_ = unanswered_ - 1;
    heard_ = static_cast<sig_atomic_t>(static_cast<unsigned>(heard_) + 1u);  // wraps, never overflows
}

void AnswersOwed::input_read(const uint8_t* bytes, std::size_t count, int64_t now_ns) {
    if (count == 0) return;
    // A paste quiet for its whole wait is over, as the input takes it.
    PasteMarks marks(paste_);
    if (marks.open() && now_ns - last_byte_ns_ >= paste_wait_ns) marks = PasteMarks();
    // Answers count only outside pastes, and only from the last mark on.
    const std::size_t after_mark = marks.follow(bytes, count);
    paste_ = marks.state();
    last_byte_ns_ = now_ns;
    if (marks.open() || ends_no_answer(bytes[count - 1])) {
        // A last byte that can be no part of an answer under way leaves
        // none (the common case: a whole answer, a key).
        scanned_ = static_cast<sig_atomic_t>(AnswerScanner::State::outside);
        return;
    }
    // Else only the bytes from the last Esc count, as an Esc starts anew
    // whatever came before it.
    std::size_t from = count;
    while (from > after_mark && bytes[from - 1] != esc_byte) --from;
    const bool fresh = from > after_mark || after_mark > 0;
    AnswerScanner scanner(fresh ? AnswerScanner::State::outside
                                : static_cast<AnswerScanner::State>(scanned_));
    for (std::size_t i = from > after_mark ? from - 1 : after_mark; i < count; ++i) scanner.feed(bytes[i]);
    scanned_ = static_cast<sig_atomic_t>(scanner.state());
}

void AnswersOwed::follow(const uint8_t* bytes, std::size_t size, int64_t now_ns) {
    PasteMarks marks(paste_);
    marks.follow(bytes, size);
    paste_ = marks.state();
    if (size > 0) last_byte_ns_ = now_ns;
}

void AnswersOwed::count_answer(bool begun_elsewhere) {
    answered();
    if (begun_elsewhere)
        finished_elsewhere_ = static_cast<sig_atomic_t>(static_cast<unsigned>(finished_elsewhere_) + 1u);
}

AnswersOwed::Drain::Drain(AnswersOwed& owed, KeptInput* kept, int64_t now_ns)
    : owed_(owed),
      kept_(kept),
      bound_ns_(now_ns + drain_bound_ns),
      last_byte_ns_(owed.last_byte_ns_),
      // An answer whose start the input read goes on here, and so does a paste.
      following_{AnswerScanner(static_cast<AnswerScanner::State>(owed.scanned_)), PasteMarks(owed.paste_),
                 static_cast<AnswerScanner::State>(owed.scanned_) != AnswerScanner::State::outside,
                 kept != nullptr ? kept->size : 0} {}

int64_t AnswersOwed::Drain::wait_until(int64_t now_ns, int64_t answers_until_ns) {
    if (following_.marks.open() && now_ns - last_byte_ns_ >= paste_wait_ns)
        following_.marks = PasteMarks();  // over
    // The bytes of an answer under way come this close together at the least.
    constexpr int64_t answer_byte_wait_ns = 500'000'000;
    int64_t until = now_ns;
    if (owed_.unanswered_ > 0) {
        until = std::max(until, answers_until_ns);
        if (following_.scanner.state() != AnswerScanner::State::outside)
            until = std::max(until, last_byte_ns_ + answer_byte_wait_ns);
    }
    if (following_.marks.open()) until = std::max(until, last_byte_ns_ + paste_wait_ns);
    return std::min(until, bound_ns_);
}

void AnswersOwed::Drain::read(const uint8_t* bytes, std::size_t size, int64_t now_ns) {
    if (size == 0) return;
    last_byte_ns_ = now_ns;
    for (std::size_t i = 0; i < size; ++i)
        if (const Following::Heard h = following_.read(bytes[i], kept_); h != Following::Heard::nothing)
            owed_.count_answer(h == Following::Heard::answer_begun_elsewhere);
    owed_.scanned_ = static_cast<sig_atomic_t>(following_.scanner.state());
    owed_.paste_ = following_.marks.state();
    owed_.last_byte_ns_ = last_byte_ns_;
}

}  // namespace kombi::terminal
