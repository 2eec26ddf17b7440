/*
 * Sends a question with a device-attributes request behind it and gathers input until that request
 * is answered, the time runs out or the input fails. The bytes are kept as they came; pastes are
 * cut out only in the copy that is searched for an answer. The owed record is shared with takes
 * that may read the answer first, so both the loop and the result consult it.
 */
#include "platform/terminal/terminal_query.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/terminal/descriptor_output.h"
#include "platform/terminal/host_time.h"
#include "platform/terminal/input_drain.h"

namespace kombi::terminal {

namespace {

constexpr std::string_view device_attributes_request = "\x1b[c";
constexpr std::string_view answer_opener = "\x1b[?";

// The monotonic clock does not jump when the wall clock is set, so a deadline built on it stays
// true.
int64_t now_ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
}

}  // namespace

// Copies the stretches between pastes: "a", a paste of "b", then "c" gives "ac". An opening mark
// inside a paste is skipped with the text, as the search resumes behind the end mark.
std::string without_pastes(std::string_view bytes) {
    constexpr std::string_view opening = "\x1b[200~";
    constexpr std::string_view end = "\x1b[201~";
    std::string outside;
    std::size_t at = 0;
    for (std::size_t open = bytes.find(opening); open != std::string_view::npos;
         open = bytes.find(opening, at)) {
        outside.append(bytes.substr(at, open - at));
        const std::size_t closed = bytes.find(end, open + opening.size());
        if (closed == std::string_view::npos) return outside;  // still open: the rest is pasted
        at = closed + end.size();
    }
    outside.append(bytes.substr(at));
    return outside;
}

bool holds_device_attributes(std::string_view bytes) {
    // A failed match moves on by one byte only, so in Esc [ ? 1 Esc [ ? 6 c the broken first
    // answer does not hide the second. An answer cut off at the end of bytes is not yet one.
    for (std::size_t at = bytes.find(answer_opener); at != std::string_view::npos;
         at = bytes.find(answer_opener, at + 1)) {
        std::size_t i = at + answer_opener.size();
        while (i < bytes.size() && ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';')) ++i;
        if (i < bytes.size() && bytes[i] == 'c') return true;
    }
    return false;
}

TerminalAnswers ask_terminal(int in_fd, int out_fd, std::string_view question, AnswersOwed& owed,
                             int timeout_ms) {
    std::string request(question);
    request += device_attributes_request;
    TerminalAnswers answers{"", false};
    const int heard_before = owed.heard();
    // Recorded before the request goes out, so a take that runs right after the write already
    // knows an answer is due.
    owed.asked(monotonic_now_ns() + static_cast<int64_t>(timeout_ms) * 1'000'000);
    if (!write_all(out_fd, request.data(), request.size())) {
        owed.forget_all();
        return answers;
    }
    const int64_t deadline = now_ms() + timeout_ms;
    // A take from a handler (a suspension) may read the answer instead.
    while (!holds_device_attributes(without_pastes(answers.bytes)) && owed.owed()) {
        // Worked out anew on each pass, so interrupted polls and small reads cannot stretch the
        // wait beyond timeout_ms.
        const int64_t left = deadline - now_ms();
        if (left <= 0) break;
        pollfd watched{in_fd, POLLIN, 0};
        const int ready = poll(&watched, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        uint8_t buffer[256];
        const ssize_t n = read_for_input(owed, in_fd, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) break;  // the hang-up is seen by the input loop
        answers.bytes.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
    }
    answers.answered = holds_device_attributes(without_pastes(answers.bytes)) || owed.heard() != heard_before;
    return answers;
}

}  // namespace kombi::terminal
