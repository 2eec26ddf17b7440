// The terminal machine: the PC on a VT terminal (VtMachine) behind the
// process's descriptors. While the program waits for input the machine
// blocks in poll() on the terminal and on the guard's self-pipe, so an idle
// program uses no processor time and never wakes up by itself. The guard
// takes the terminal at start (raw mode, signal handlers) and gives it back
// on every way out; a program start hands the terminal and the keys typed
// ahead to the program that replaces this one (execve).
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kombi/base/machine.h"
#include "platform/terminal/host_storage.h"
#include "platform/terminal/terminal_guard.h"
#include "platform/vt/terminal_profile.h"
#include "platform/vt/vt_machine.h"

namespace kombi::terminal {

class TerminalMachine final : public VtMachine {
public:
    // in_fd and out_fd are the terminal (often the same); program_name names
    // the program in the message shown on a terminal that is too small.
    TerminalMachine(int in_fd, int out_fd, const TerminalProfile& profile, std::string program_name);

    // Takes the terminal: raw mode, signal handlers. False when it cannot.
    bool start() override;

    // --- the Machine interface, the terminal's part ----------------------------
    void pause(uint16_t milliseconds) override;
    Storage& storage() override { return storage_; }
    DosResult start_program(std::string_view name) override;
    // The end of every program: the last picture, the answers on their way,
    // the terminal given back, and a fatal error explained in words below
    // the last screen, where the report cannot be scrolled away.
    [[noreturn]] void end_program(int status) override;

private:
    // What the guard's signals said since the last look: a resume or a
    // resize (the size is looked at again).
    void look_at_signals() override;
    bool suspended_by(const BiosKey& key) override;
    void brief_decoder() override;
    void picture_sent() override;
    void mouse_reporting_wanted() override { guard_.enable_mouse_reporting(); }
    bool input_waiting() override;
    // Before the terminal is given back: the answers on their way are read,
    // so that they reach neither the shell nor a started program.
    void await_answers();
    // A take (on a way out that came back) finished an answer whose start
    // the decoder holds: the start goes.
    void drop_answer_finished_elsewhere();
    // The terminal as an InputSource.
    bool wait_for_bytes(int timeout_ms) override;
    std::size_t read_bytes(uint8_t* buffer, std::size_t size) override;
    void send(std::string_view bytes);
    [[noreturn]] void hang_up() override;
    // At start: the user's cursor style, where the terminal tells it, and
    // whether it repeats and answers; what came meanwhile, keys included.
    std::string ask_at_start();
    void ask_to_grow();
    // Esc or Ctrl+C while the size message shows.
    [[noreturn]] void end_while_too_small() override;

    int in_fd_;
    int out_fd_;
    TerminalProfile profile_;

    TerminalGuard guard_;
    int picture_bottom_ = picture_rows;  // the terminal's row of the picture's last row shown
    HostStorage storage_;

    // Until then the start's questions may still be answered with strings
    // (a terminal that never answers must not swallow Alt keys for good).
    int64_t string_answers_until_ns_ = 0;
};

}  // namespace kombi::terminal
