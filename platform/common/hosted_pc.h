// The PC that a machine on a host holds for its program (a terminal, a
// browser page, the Windows console): video memory, the display clock behind
// the status port, the mouse driver, the console's teletype, the keyboard
// buffer, the text cursor, the last DOS service that failed and the host's
// clock. A machine derived from it adds its host: where the picture goes,
// where keys and mouse reports come from, how a program starts and ends.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "kombi/base/machine.h"
#include "kombi/base/pc.h"
#include "kombi/common/teletype.h"
#include "platform/common/display_clock.h"
#include "platform/common/error_report.h"
#include "platform/common/mouse_driver.h"
#include "platform/common/picture_view.h"
#include "platform/common/video_memory.h"

namespace kombi {

class HostedPc : public Machine, private TeletypeScreen {
public:
    // --- the Machine interface, as every hosted PC answers it -----------------
    VideoMode video_mode() override { return {mode_, pc::text_columns}; }
    uint8_t read_port(uint16_t port) override;
    uint8_t read_byte(uint16_t segment, uint16_t offset) override {
        return memory_.read_byte(segment, offset);
    }
    void write_byte(uint16_t segment, uint16_t offset, uint8_t value) override {
        memory_.write_byte(segment, offset, value);
    }
    uint16_t read_word(uint16_t segment, uint16_t offset) override {
        return memory_.read_word(segment, offset);
    }
    void write_word(uint16_t segment, uint16_t offset, uint16_t value) override {
        memory_.write_word(segment, offset, value);
    }
    void disable_interrupts() override {}
    void enable_interrupts() override {}
    uint16_t equipment_word() override;
    BiosKey read_key() override;
    bool key_waiting() override;
    MouseRegisters mouse_request(MouseRegisters in) override;
    void console_write_line(std::string_view text) override { console_.write_line(text); }
    void cursor_place(int16_t row, int16_t col) override { console_.place(row, col); }
    void cursor_show(int16_t visibility, int16_t start_line) override;
    void cursor_hide() override { cursor_visible_ = false; }
    uint32_t ticks() override;
    // Takes the host's terminal or console for the program: false when it
    // cannot. A host that need not take one has nothing to do.
    virtual bool start() { return true; }
    // The end after a fatal error: end_program with its number as the
    // status, the error remembered for the words that tell it.
    [[noreturn]] void end_after_fatal_error(int number) final;

    // The words that explain the fatal error the program (named program)
    // ended with, for beside its report: "" for any other end.
    std::string fatal_error_explanation(std::string_view program, int status) const;

protected:
    // A PC in colour (mode 3) or with the monochrome adapter (mode 7), on
    // the host's clock, for the program named program_name in the host's
    // messages (none where each run is named on its own, as in the page).
    HostedPc(std::unique_ptr<RealTime> time, bool monochrome, std::string program_name = {})
        : time_(std::move(time)),
          clock_(*time_),
          mouse_(true),
          console_(*this),
          program_name_(std::move(program_name)),
          mode_(monochrome ? pc::mono_video_mode : pc::color_video_mode) {}

    // The PC as it was switched on: blank video memory, the console at the
    // top left in light grey, a mouse driver never reset, no keys waiting,
    // the cursor hidden, no failure remembered, no fatal error.
    void switch_on_again();

    bool monochrome() const { return mode_ == pc::mono_video_mode; }
    uint16_t page_segment() const { return monochrome() ? pc::mono_segment : pc::color_segment; }
    // The first display page's cells, character + 256 x attribute, in reading order.
    pc::PageCells page_cells();

    // A DOS service failed: what it was, the name as the host spells it,
    // the folder it looked in and the host's error number (0 for none).
    void remember_failure(DosFailure::What what, std::string name, std::string folder, int host_error);

    // The last line of the display clock's frame was drawn.
    virtual void frame_ended() = 0;
    // Reads what the host has sent (keys, mouse reports), without waiting.
    virtual void collect_input() = 0;
    // A program reset the mouse driver: the host reports its mouse from now
    // on. Called at every request after the first reset.
    virtual void mouse_reporting_wanted() {}
    // Keys wait for the program: in the keyboard, or still with the host.
    virtual bool input_waiting() = 0;

    // Esc or Ctrl+C, typed while the size message stands in place of the
    // screen, ends the program (end_while_too_small): as a shell reports a
    // program stopped by Ctrl+C (status_not_finished), so that nobody takes
    // the run for one that came to its end.
    static bool ends_while_too_small(const BiosKey& key);
    virtual void end_while_too_small();
    static constexpr int status_not_finished = 130;

    VideoMemory memory_;
    std::unique_ptr<RealTime> time_;
    DisplayClock clock_;
    MouseDriver mouse_;
    Teletype console_;
    std::deque<BiosKey> keyboard_;
    bool cursor_visible_ = false;
    bool cursor_block_ = false;
    std::optional<DosFailure> last_failure_;
    PictureMouse picture_mouse_;  // the host's mouse reports in the picture's cells
    const std::string program_name_;
    bool ended_by_fatal_error_ = false;

private:
    // The first display page, for the console.
    uint16_t read_cell(uint16_t offset) override { return memory_.read_word(page_segment(), offset); }
    void write_cell(uint16_t offset, uint16_t word) override {
        memory_.write_word(page_segment(), offset, word);
    }

    uint8_t mode_;
};

}  // namespace kombi
