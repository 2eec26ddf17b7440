// The web machine: the PC emulated in a terminal in a browser page.
//
// It is the terminal machine's picture and input in another house: video
// memory (VideoMemory) is mirrored onto the page's terminal by
// the terminal machine's presenter, at the end of each frame of its display
// clock (which keeps the program's drawing to the display's pace), whenever
// the program waits and before it ends or starts another, through the
// terminal machine's output: frames paced by the terminal's answers
// (FramePacing), as xterm.js answers device-attributes requests once it has
// taken in what came before, and the bell once a frame. Bytes typed into the page's terminal go through the
// same key decoder and terminal input to the keyboard buffer, its mouse reports to the same mouse driver.
//
// What the host's process does is the page's here: the program's waits
// suspend it (page.h) and give the page's event loop its turn, so a program
// waiting for a key uses no processor time; the file system is the page's own
// in memory; and since a page cannot start another process, a program start
// finds the program's function in a table (add_program) and unwinds the
// program that started it: start_program and end_program unwind to run()
// (platform/common/program_unwind.h).
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kombi/base/machine.h"
#include "platform/common/display_clock.h"
#include "platform/common/error_report.h"
#include "platform/common/hosted_pc.h"
#include "platform/vt/key_decoder.h"
#include "platform/vt/presenter.h"
#include "platform/vt/terminal_input.h"
#include "platform/vt/terminal_output.h"
#include "platform/web/page_storage.h"

namespace kombi::web {

using ProgramFunction = void (*)();

// The page's clock, and sleeps that give the page its turn.
class PageTime final : public kombi::RealTime {
public:
    int64_t now_ns() override;
    void sleep_until_ns(int64_t deadline) override;
};

// The terminal machine's output, its bytes into the page's terminal.
class PageOutput final : public terminal::TerminalOutput {
public:
    PageOutput(const terminal::TerminalCapabilities& capabilities, kombi::RealTime& time);
    bool send(std::string_view bytes) override;
};

class WebMachine final : public HostedPc, private terminal::InputSource {
public:
    WebMachine();

    // A program start will find program at path (absolute): the file is made
    // in the page's file system, with its directories.
    void add_program(const std::string& path, ProgramFunction program);
    // The path of a program in the table, "" for one that is not.
    std::string path_of(ProgramFunction program) const;

    // A fresh run: blank video memory, the terminal cleared, no keys waiting,
    // the mouse driver as the run found it.
    void begin_run();
    // The run has ended: the picture as it stands goes out, the mouse stops
    // reporting, and nothing typed waits for the next run.
    void finish_run();
    // The explanation of a fatal error the program ended with ("" for none).
    std::string explanation(std::string_view program, int status) const;

    // --- the Machine interface, the page's part --------------------------------
    void beep() override { output_.bell(); }
    void pause(uint16_t milliseconds) override;
    void release_time_slice() override;
    Date today() override;
    Storage& storage() override { return storage_; }
    DosResult change_directory(std::string_view name) override;
    DosResult start_program(std::string_view name) override;
    [[noreturn]] void end_program(int status) override;
    [[noreturn]] void end_after_fatal_error(int number) override;

private:
    terminal::Frame current_frame();
    // The picture as it stands; held back while the terminal has not shown
    // the last one, unless final (before an end or a program start).
    void present(bool final = false);
    void frame_ended() override;
    void collect_input() override { take_input(0); }
    void mouse_reporting_wanted() override;
    void take_input(int timeout_ms);
    void deliver(const std::vector<kombi::InputEvent>& events);
    bool wait_for_bytes(int timeout_ms) override;
    std::size_t read_bytes(uint8_t* buffer, std::size_t size) override;
    int64_t now_ms() override { return time_->now_ns() / 1'000'000; }
    bool answer_on_its_way() override { return output_.answer_on_its_way(); }

    std::map<std::string, ProgramFunction> programs_;  // by the path of the program's file

    PageOutput output_;
    terminal::KeyDecoder decoder_;
    terminal::TerminalInput input_;
    PageStorage storage_;

    bool mouse_reporting_ = false;
    bool fatal_error_ = false;  // the program ended through a fatal error
    int64_t page_turn_ns_ = 0;  // when the page's event loop last ran
};

}  // namespace kombi::web
