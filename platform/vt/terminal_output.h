// The terminal machine's output: everything that goes to the terminal while
// the program runs, and the one owner of what that output waits for.
//
// present() shows the picture where its view puts it (presenter_view.h; on a
// terminal too small for even that, a message asking it to grow) as the presenter draws it, paced by the
// terminal's answers (FramePacing): a picture is held back while the
// terminal has not shown the last one, and the newest goes out once it has.
// A terminal that does not answer cannot pace the frames; where the device
// itself says how much of the output it still holds (a serial line does, a
// pseudo-terminal says nothing), a picture taken while the program draws
// waits while any is left: over a slow line the finished picture goes out
// once and not the steps that lead to it.
// A bell goes out with the next picture, once however often it rang. The
// input asks the output whether an answer is on its way (a lone Esc then
// waits longer, as the answer may arrive in pieces) and tells it when one
// came; every way out takes the answers still owed (answers()).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "kombi/base/pc.h"
#include "platform/common/display_clock.h"
#include "platform/vt/frame_pacing.h"
#include "platform/vt/presenter.h"

namespace kombi::terminal {

// A terminal's size in cells; 0 where it does not say.
struct TerminalSize {
    int columns = 0;
    int rows = 0;
};

class TerminalOutput {
public:
    // program_name names the program in the size message.
    TerminalOutput(const TerminalCapabilities& capabilities, std::string program_name, RealTime& time);
    virtual ~TerminalOutput() = default;

    // --- the terminal's answers ------------------------------------------------
    // Frames are paced by answers where the terminal answered at start.
    void pace_by_answers(bool terminal_answers) { pacing_.pace(terminal_answers); }
    AnswersOwed& answers() { return pacing_.answers(); }
    bool answer_on_its_way() { return pacing_.waiting(time_.now_ns()); }
    int64_t answer_deadline_ns() const { return pacing_.deadline_ns(); }
    // An answer came.
    void answered() { pacing_.answered(time_.now_ns()); }

    // --- the size ------------------------------------------------------------
    // Looks at the terminal's size again (at start and after a resize); the
    // next picture is painted whole.
    void look_at_size();
    // Too small to show the picture: the size message shows instead.
    bool too_small() const;
    // Smaller than the whole picture (it may still show all but a row).
    bool short_of_picture() const;
    // Where the picture stands and which of its rows show, as last presented.
    const PictureView& view() const { return presenter_.view(); }
    int columns() const { return columns_; }
    int rows() const { return rows_; }

    // --- pictures --------------------------------------------------------------
    // Holds the next picture back while it must wait for the terminal's
    // answer: true then, and held() says so until a picture goes out. A
    // final picture (before an end or a program start) never waits.
    // in_passing: the picture is taken while the program draws.
    bool hold_picture_back(bool final = false, bool in_passing = false);
    // Shows frame, unless holding (final: the last picture before an end or
    // a program start, sent whole and without a request). False when the
    // terminal is gone.
    [[nodiscard]] bool present(const Frame& frame, bool final = false);
    // A picture, or rows of one, waits to go out.
    bool held() const { return held_; }
    int64_t last_present_ns() const { return last_present_ns_; }
    // The terminal's contents are unknown (a resume, a program that failed
    // to start): the next picture is painted whole.
    void repaint();
    // Back from a suspension: the terminal's contents are unknown, and the
    // next picture goes out whole and at once, held back by nothing owed
    // from before the stop (later ones are paced again).
    void resumed();
    void bell() { bell_pending_ = true; }
    // True once the program's cursor shape was sent.
    bool cursor_shape_sent() const { return presenter_.cursor_shape_sent(); }
    // What the terminal was found to repeat (REP): after a character of one
    // ASCII byte, after any.
    void use_repeat(bool ascii, bool all) { presenter_.use_repeat(ascii, all); }
    // The start's questions hid the cursor: the first picture, painted
    // whole, need not hide it again.
    void cursor_hidden_at_start() {
        presenter_.invalidate();
        presenter_.cursor_hidden();
        repaint_pending_ = false;
    }

    // --- the terminal's side: bytes and size ------------------------------------
    // Writes everything to the terminal; false when it is gone.
    [[nodiscard]] virtual bool send(std::string_view bytes) = 0;
    // The bytes written that the device has not yet sent on (0 where it
    // does not say).
    virtual int bytes_queued() { return 0; }
    // The terminal's size as it says it (taken as large enough where it does not).
    virtual TerminalSize terminal_size() { return {}; }

private:
    PictureView view_for(const Frame& frame) const;

    std::string program_name_;
    RealTime& time_;
    Presenter presenter_;
    FramePacing pacing_;
    bool held_ = false;          // a picture waits for the terminal's answer
    bool bell_pending_ = false;  // rung since the last picture
    int64_t last_present_ns_ = 0;
    int columns_ = pc::text_columns;
    int rows_ = pc::text_rows;
    bool repaint_pending_ = true;  // the terminal's contents are unknown
    bool whole_pending_ = false;   // the next picture goes out whole, unpaced
    bool message_shown_ = false;
    std::string out_;
};

// The text shown while the terminal is smaller than the screen: what is
// needed, how to get it, and the way out, in lines that fit its width.
std::string size_message(std::string_view program, int columns, int rows);

}  // namespace kombi::terminal
