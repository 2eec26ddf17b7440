// A question to the terminal at start, before the program draws anything.
//
// The question goes out with a device-attributes request (CSI c) behind it,
// which every terminal in use answers, in order: once that answer is in, an
// answer to the question has come or never will. A terminal that answers
// neither is waited for a bounded time only. An answer counts only outside
// a bracketed paste. What arrives, answers and any keys typed meanwhile, is
// handed back whole; the key decoder later skips the answers and keeps the
// keys. The answer owed goes into the record of the
// answers owed: a suspension meanwhile takes it there, and the wait ends.
#pragma once

#include <string>
#include <string_view>

#include "platform/vt/terminal_answers.h"

namespace kombi::terminal {

// Over a slow link the answer takes a round trip; a terminal that answers
// nothing costs this once, at start.
inline constexpr int terminal_answer_ms = 500;

struct TerminalAnswers {
    std::string bytes;  // what came here
    bool answered;      // the device attributes came, here or in a take
};

TerminalAnswers ask_terminal(int in_fd, int out_fd, std::string_view question, AnswersOwed& owed,
                             int timeout_ms = terminal_answer_ms);

// True once bytes hold a complete primary device-attributes answer (CSI ? ... c).
bool holds_device_attributes(std::string_view bytes);

// The bytes without the bracketed pastes in them (marks, text and a paste
// left open at their end): only the terminal answers, a paste can only
// pretend to.
std::string without_pastes(std::string_view bytes);

}  // namespace kombi::terminal
