// The terminal machine: the PC emulated in a real terminal.
//
// Video memory is real (VideoMemory, shared with the other machines that hold
// it: physical B0000h to C7FFFh, so that every offset of both text segments
// lands inside), and its first page is mirrored onto the terminal by the
// presenter, where the picture's view puts it (presenter_view.h): at the end of each frame
// of the display clock, whenever the program waits for input, before it
// pauses, and before it ends or starts another program, one write per frame.
// The output (TerminalOutput) owns what goes to the terminal: over a slow link
// frames are paced by the terminal's answers, only the newest picture goes
// out once the terminal has shown the last one, and a bell goes out at most
// once a frame. While keys are waiting the program takes them as fast as it
// can, without sleeping for the display, and the picture follows at the
// display's pace.
// Keys come from the terminal through the key decoder into a keyboard buffer;
// mouse reports feed the mouse driver, in the picture's cells. While the program waits for input the
// machine blocks in poll() on the terminal and on the guard's self-pipe, so an
// idle program uses no processor time and never wakes up by itself.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kombi/base/machine.h"
#include "platform/common/display_clock.h"
#include "platform/common/error_report.h"
#include "platform/common/hosted_pc.h"
#include "platform/terminal/descriptor_output.h"
#include "platform/terminal/host_storage.h"
#include "platform/terminal/host_time.h"
#include "platform/terminal/terminal_guard.h"
#include "platform/vt/key_decoder.h"
#include "platform/vt/terminal_input.h"
#include "platform/vt/terminal_profile.h"

namespace kombi::terminal {

class TerminalMachine final : public HostedPc, private InputSource {
public:
    // in_fd and out_fd are the terminal (often the same); program_name names
    // the program in the message shown on a terminal that is too small.
    TerminalMachine(int in_fd, int out_fd, const TerminalProfile& profile, std::string program_name);

    // Takes the terminal: raw mode, signal handlers. False when it cannot.
    bool start();

    // --- the Machine interface, the terminal's part ----------------------------
    void beep() override;
    void pause(uint16_t milliseconds) override;
    void release_time_slice() override;
    Date today() override;
    Storage& storage() override { return storage_; }
    DosResult change_directory(std::string_view name) override;
    DosResult start_program(std::string_view name) override;
    [[noreturn]] void end_program(int status) override;
    // The end after a fatal error: its number is explained in words below
    // the last screen, where the report cannot be scrolled away.
    [[noreturn]] void end_after_fatal_error(int number) override;

private:
    Frame current_frame();
    // The picture as it stands; held back while the terminal has not yet
    // shown the last one, unless this is the last picture before an end or a
    // program start (final).
    void present(bool final = false);
    // What the guard's signals said since the last look: a resume or a
    // resize (the size is looked at again).
    void look_at_signals();
    // At a frame end: keys waiting are taken at once, the picture follows at
    // the display's pace.
    void frame_ended() override;
    void collect_input() override { take_input(0); }
    void mouse_reporting_wanted() override { guard_.enable_mouse_reporting(); }
    void frame_presents();
    bool input_waiting();
    // Before the terminal is given back: the answers on their way are read,
    // so that they reach neither the shell nor a started program.
    void await_answers();
    // Reads what the terminal has sent, waiting at most timeout_ms (-1: until
    // something arrives); resolves a lone Esc once the decoder's delay is over.
    void take_input(int timeout_ms);
    void deliver(const std::vector<InputEvent>& events);
    // A take (on a way out that came back) finished an answer whose start
    // the decoder holds: the start goes.
    void drop_answer_finished_elsewhere();
    // The terminal as an InputSource.
    bool wait_for_bytes(int timeout_ms) override;
    std::size_t read_bytes(uint8_t* buffer, std::size_t size) override;
    int64_t now_ms() override { return time_->now_ns() / 1'000'000; }
    bool answer_on_its_way() override { return output_.answer_on_its_way(); }
    void send(std::string_view bytes);
    [[noreturn]] void hang_up();
    // At start: the user's cursor style, where the terminal tells it, and
    // whether it repeats and answers; what came meanwhile, keys included.
    std::string ask_at_start();
    void ask_to_grow();
    // Esc or Ctrl+C while the size message shows.
    [[noreturn]] void end_while_too_small();
    // The end of every program: the last picture, the answers on their way,
    // the terminal given back, and a fatal error explained.
    [[noreturn]] void end(int status, bool fatal_error);

    int in_fd_;
    int out_fd_;
    TerminalProfile profile_;
    std::string program_name_;

    TerminalGuard guard_;
    DescriptorOutput output_;
    KeyDecoder decoder_;
    TerminalInput input_;
    PictureMouse picture_mouse_;
    int picture_bottom_ = picture_rows;  // the terminal's row of the picture's last row shown
    HostStorage storage_;

    // Until then the start's questions may still be answered with strings
    // (a terminal that never answers must not swallow Alt keys for good).
    int64_t string_answers_until_ns_ = 0;

    // At a frame end: the program is still drawing.
    bool drawing_ = false;
};

}  // namespace kombi::terminal
