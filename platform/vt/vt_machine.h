// The PC on a VT terminal, whatever carries the terminal's bytes.
//
// Video memory's first page is mirrored onto the terminal by the presenter,
// where the picture's view puts it (presenter_view.h), through the output
// (TerminalOutput): at the end of frames of the display clock, whenever the
// program waits for input, before it pauses, and before it ends or starts
// another program. Over a slow link frames are paced by the terminal's
// answers, only the newest picture goes out once the terminal has shown the
// last one, and a bell goes out at most once a frame. Keys come from the
// terminal's bytes through the key decoder into the keyboard buffer; mouse
// reports feed the mouse driver, in the picture's cells.
//
// What carries the bytes is the machine's transport: a terminal behind
// descriptors, with poll() and signals (platform/terminal/), or the page's
// terminal, with the page's event loop (platform/web/). A machine on one
// waits for the terminal's bytes, reads them and writes (through its output),
// and says how a program pauses, starts and ends there.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kombi/base/machine.h"
#include "platform/common/hosted_pc.h"
#include "platform/common/input_event.h"
#include "platform/common/picture_view.h"
#include "platform/vt/key_decoder.h"
#include "platform/vt/presenter.h"
#include "platform/vt/terminal_input.h"
#include "platform/vt/terminal_output.h"

namespace kombi::terminal {

class VtMachine : public HostedPc, private InputSource {
public:
    // --- the Machine interface, as every VT machine answers it ------------------
    void beep() override { output_->bell(); }  // with the next frame: one bell a frame
    void release_time_slice() override;
    Date today() override;
    DosResult change_directory(std::string_view name) override;

protected:
    // The output is made by the machine on the transport, on the clock
    // given here (time_), and set before the first picture.
    VtMachine(std::unique_ptr<RealTime> time, bool monochrome, KeyDecoder decoder,
              std::string program_name = {});

    // The picture as it stands; held back while the terminal has not yet
    // shown the last one, unless this is the last picture before an end or a
    // program start (final).
    void present(bool final = false);
    // Reads what the terminal has sent, waiting at most timeout_ms (-1: until
    // something arrives); resolves a lone Esc once the decoder's delay is over.
    void read_input(int timeout_ms);
    void collect_input() override { read_input(0); }
    // A program's file in the current directory, looked at before it starts:
    // ok when it is there; a failure is remembered.
    DosResult look_for_program(std::string_view name, bool& executable);
    // The program found (named as the host spells it) could not be started,
    // with the host's error: remembered.
    DosResult program_not_started(const std::string& host_name, int host_error);
    // The PC switched on again on the same terminal: also the decoder as
    // new, no answers owed, the whole screen painted anew.
    void switch_on_again();

    // The transport: wait_for_bytes and read_bytes (InputSource), and the
    // output's send.

    // --- at a frame end -------------------------------------------------------
    // The answer to the last request is looked for, then the picture goes
    // out: paced by the display clock when no input waits, else at the
    // display's pace while the keys are taken at once.
    void frame_ended() override;
    // While keys are taken at once, the host has its turn every
    // host_turn_every_ns (a page's event loop runs only then); a terminal
    // behind descriptors needs none.
    virtual void host_turn() {}
    static constexpr int64_t host_turn_every_ns = 3 * DisplayClock::frame_ns;
    // Whether the answer is looked for while keys wait in the keyboard, and
    // whether a picture presented at a frame end is one the program is still
    // drawing (in passing); the machine on a transport decides.
    bool answer_looked_for_behind_keys_ = true;
    bool frames_in_passing_ = true;

    // --- what a host's terminal adds (the page's terminal has none of it) ----
    // What the host told since the last look: a resume, a resize.
    virtual void look_at_signals() {}
    // The key is the host's suspend character, typed: the program is
    // suspended as the host would have done it.
    virtual bool suspended_by(const BiosKey& /*key*/) { return false; }
    // The decoder told what answers the terminal owes, before it reads.
    virtual void brief_decoder() {}
    // A picture went out: what the host keeps of it (the cursor's shape,
    // the picture's last row).
    virtual void picture_sent() {}
    // The terminal is gone.
    virtual void hang_up();

    std::unique_ptr<TerminalOutput> output_;
    KeyDecoder decoder_;
    TerminalInput input_;
    // At a frame end: the program is still drawing.
    bool drawing_ = false;

    void deliver(const std::vector<InputEvent>& events);
    int64_t now_ms() override { return time_->now_ns() / 1'000'000; }

private:
    Frame current_frame();
    void frame_presents();
    bool answer_on_its_way() override { return output_->answer_on_its_way(); }

    int64_t host_turn_ns_ = 0;  // when the host last had its turn
};

}  // namespace kombi::terminal
