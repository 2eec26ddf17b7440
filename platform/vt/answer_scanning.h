// How the answers record reads the terminal's bytes one at a time: where an
// answer (CSI ? ... c) ends, where a bracketed paste opens and ends, and what
// a way out's drain follows of both. Each state fits a sig_atomic_t, as a
// drain may run in a signal handler.
#pragma once

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kombi::terminal {

// Room for the bytes a drain keeps, given by its caller.
struct KeptInput {
    uint8_t* data;
    std::size_t capacity;
    std::size_t size = 0;
};

namespace answer_scanning {

inline constexpr uint8_t esc_byte = 0x1B;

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
        matched_ = byte == esc_byte ? 1 : 0;
        return false;
    }

    // Follows the bytes; where the last mark completed in them ends (0: none did).
    std::size_t follow(const uint8_t* bytes, std::size_t size) {
        std::size_t after_mark = 0;
        for (std::size_t i = 0; i < size; ++i) {
            if (matched_ == 0) {  // a mark starts with the only Esc in it
                const void* next = std::memchr(bytes + i, esc_byte, size - i);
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
inline bool ends_no_answer(uint8_t byte) {
    return byte != esc_byte && byte != '[' && byte != '?' && byte != ';' && (byte < '0' || byte > '9');
}

// What a drain follows in the bytes it reads, one at a time: the answer under
// way, the paste marks, and where the answer being read began in the bytes kept.
struct Following {
    AnswerScanner scanner;
    PasteMarks marks;
    bool begun_elsewhere;  // the answer under way began in the input's read
    std::size_t answer_start;

    enum class Heard : uint8_t { nothing, answer, answer_begun_elsewhere };

    Heard read(uint8_t byte, KeptInput* kept) {
        const bool inside = marks.open();
        marks.feed(byte);
        if (kept != nullptr) {
            if (byte == esc_byte && !inside)
                answer_start = kept->size;  // an answer has one Esc, at its start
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
        if (answer_ends || byte == esc_byte || scanner.state() == AnswerScanner::State::outside)
            begun_elsewhere = false;
        if (!answer_ends) return Heard::nothing;
        if (kept != nullptr) kept->size = std::min(kept->size, answer_start);
        return elsewhere ? Heard::answer_begun_elsewhere : Heard::answer;
    }
};

}  // namespace answer_scanning

}  // namespace kombi::terminal
