// The PC held in memory: an exact witness for tests of the toolkit and of
// programs built on it. Video memory is real (64 KiB per segment, 16-bit
// offsets), every port read, BIOS call, interrupt switch and cell transfer is
// recorded, keys and mouse are scripted, and the end of the program reaches
// the test as an exception.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kombi/base/machine.h"
#include "kombi/base/pc.h"
#include "kombi/common/teletype.h"
#include "kombi/memory/memory_storage.h"

namespace kombi {
class MouseDriver;
class VideoMemory;
}  // namespace kombi

namespace kombi::memory {

// Thrown by end_program: the program ended with this status.
struct ProgramEnded {
    int status;
};

// Thrown by a successful start_program: the program was replaced by another.
struct ProgramStarted {
    std::string directory;  // cp437, relative to where the run began ("" there)
    std::string program;    // cp437, as named
};

// Thrown when the program waits for input and the script holds no more.
struct InputExhausted {};

class MemoryMachine final : public Machine, private TeletypeScreen {
public:
    // One cell transfer between video memory and the processor.
    struct Transfer {
        enum class Kind : uint8_t { read_byte, write_byte, read_word, write_word };
        Kind kind;
        uint16_t segment;
        uint16_t offset;
        uint16_t value;
        int retraces_before;  // retrace starts seen since the previous transfer
    };
    // The transfers between one disable and the next enable of interrupts.
    struct Span {
        std::vector<Transfer> transfers;
    };
    struct CursorCall {
        enum class Kind : uint8_t { place, show, hide };
        Kind kind;
        int16_t a = 0;  // row, or visibility
        int16_t b = 0;  // column, or start scan line
        bool operator==(const CursorCall&) const = default;
    };
    // One scripted step, applied when the program next releases its time slice.
    struct Step {
        enum class Kind : uint8_t { key, mouse };
        Kind kind;
        BiosKey key{};
        int16_t buttons = 0, x = 0, y = 0;  // mouse in driver points
        int16_t wheel = 0;                  // wheel steps, positive towards the user
    };

    MemoryMachine();
    ~MemoryMachine() override;

    // --- settings --------------------------------------------------------
    void set_video_mode(uint8_t mode, uint8_t columns = pc::text_columns) { mode_ = {mode, columns}; }
    void set_equipment_word(uint16_t word) { equipment_ = word; }

    // --- video memory ----------------------------------------------------
    uint8_t peek(uint16_t segment, uint16_t offset) const;
    void poke(uint16_t segment, uint16_t offset, uint8_t value);  // unrecorded
    // The cell word at (row, col) of the first page of the current mode.
    uint16_t cell(int row, int col) const;
    uint8_t char_at(int row, int col) const { return static_cast<uint8_t>(cell(row, col)); }
    uint8_t attr_at(int row, int col) const { return static_cast<uint8_t>(cell(row, col) >> 8); }
    uint16_t page_segment() const {
        return mode_.mode == pc::mono_video_mode ? pc::mono_segment : pc::color_segment;
    }
    // Fills the first page with one cell word (unrecorded).
    void fill_page(uint16_t cell_word);
    // Fills the first page with a pattern where every cell differs.
    void fill_page_with_pattern();

    // --- traffic ---------------------------------------------------------
    const std::vector<Span>& spans() const { return spans_; }
    const std::vector<Transfer>& transfers() const { return transfers_; }  // all of them
    // Transfers made while interrupts were enabled.
    int transfers_outside_spans() const { return outside_spans_; }
    bool interrupts_enabled() const { return interrupts_enabled_; }
    const std::map<uint16_t, int>& port_reads() const { return port_reads_; }
    int total_port_reads() const;
    int video_mode_calls() const { return video_mode_calls_; }
    int equipment_calls() const { return equipment_calls_; }
    void clear_traffic();

    // --- keyboard and mouse ----------------------------------------------
    void press(BiosKey key) { keyboard_.push_back(key); }  // into the buffer now
    void press_text(std::string_view cp437_text);
    void script(Step step) { script_.push_back(step); }
    void script_key(BiosKey key) { script_.push_back({Step::Kind::key, key}); }
    void script_text(std::string_view cp437_text);
    // The mouse at the cell (row, col), counted from 1, with these buttons.
    void script_mouse(int16_t buttons, int16_t row, int16_t col);
    // The wheel turned by steps (positive towards the user, down) with the
    // pointer at the cell (row, col) and these buttons held.
    void script_wheel(int16_t steps, int16_t row, int16_t col, int16_t buttons = 0);
    void set_mouse(int16_t buttons, int16_t x_points, int16_t y_points, int16_t wheel = 0);
    // The same mouse driver as the machines of the host: there is one once
    // installed, and it found a mouse or not.
    void install_mouse_driver(bool mouse_found);
    const std::vector<MouseRegisters>& mouse_requests() const { return mouse_requests_; }
    bool mouse_cursor_shown() const;
    // The cell (row, col) of the text mouse cursor while it is shown.
    std::optional<pc::CellPosition> mouse_cursor_cell() const;
    std::size_t keys_in_buffer() const { return keyboard_.size(); }
    int time_slices_released() const { return time_slices_; }

    // --- console, cursor, speaker, time ------------------------------------
    const std::vector<std::string>& console_lines() const { return console_lines_; }
    Teletype& console() { return console_; }
    const std::vector<CursorCall>& cursor_calls() const { return cursor_calls_; }
    int beeps() const { return beeps_; }
    const std::vector<uint16_t>& pauses() const { return pauses_; }

    // --- calendar and files ------------------------------------------------
    void set_today(Date date) { today_ = date; }
    MemoryStorage& files() { return storage_; }

    // --- DOS ----------------------------------------------------------------
    // A directory (cp437 path from where the run began) and the programs in it.
    void add_directory(std::string path, std::vector<std::string> programs,
                       DosResult start_result = DosResult::ok);
    const std::string& current_directory() const { return current_directory_; }
    const std::vector<std::string>& directory_changes() const { return directory_changes_; }
    const std::vector<std::string>& start_attempts() const { return start_attempts_; }

    // --- the Machine interface ------------------------------------------------
    VideoMode video_mode() override;
    uint8_t read_port(uint16_t port) override;
    uint8_t read_byte(uint16_t segment, uint16_t offset) override;
    void write_byte(uint16_t segment, uint16_t offset, uint8_t value) override;
    uint16_t read_word(uint16_t segment, uint16_t offset) override;
    void write_word(uint16_t segment, uint16_t offset, uint16_t value) override;
    void disable_interrupts() override;
    void enable_interrupts() override;
    uint16_t equipment_word() override;
    BiosKey read_key() override;
    bool key_waiting() override;
    MouseRegisters mouse_request(MouseRegisters in) override;
    void console_write_line(std::string_view text) override;
    void cursor_place(int16_t row, int16_t col) override;
    void cursor_show(int16_t visibility, int16_t start_line) override;
    void cursor_hide() override;
    void beep() override { ++beeps_; }
    void pause(uint16_t milliseconds) override { pauses_.push_back(milliseconds); }
    // The clock stands still but for the program's waits: each released time
    // slice (each scripted step) takes one tick.
    uint32_t ticks() override { return ticks_; }
    void set_ticks(uint32_t ticks) { ticks_ = ticks; }
    void release_time_slice() override;
    Date today() override { return today_; }
    Storage& storage() override { return storage_; }
    DosResult change_directory(std::string_view name) override;
    DosResult start_program(std::string_view name) override;
    [[noreturn]] void end_program(int status) override;

private:
    struct Directory {
        std::vector<std::string> programs;
        DosResult start_result;
    };
    // The console writes into the first page directly, unrecorded.
    uint16_t read_cell(uint16_t offset) override;
    void write_cell(uint16_t offset, uint16_t word) override;
    void record(Transfer::Kind kind, uint16_t segment, uint16_t offset, uint16_t value);

    // The same video memory as the machines that hold their own: physical
    // B0000h to C7FFFh, blanks in light grey on black at the start.
    std::unique_ptr<VideoMemory> memory_;

    VideoMode mode_{pc::color_video_mode, pc::text_columns};
    uint16_t equipment_ = pc::equipment_color_display;
    int video_mode_calls_ = 0;
    int equipment_calls_ = 0;

    bool retrace_ = true;  // the status bit that the next read returns, inverted
    int retraces_since_transfer_ = 0;
    std::map<uint16_t, int> port_reads_;
    bool interrupts_enabled_ = true;
    std::vector<Span> spans_;
    std::vector<Transfer> transfers_;
    int outside_spans_ = 0;

    std::deque<BiosKey> keyboard_;
    std::deque<Step> script_;
    int time_slices_ = 0;
    uint32_t ticks_ = 0;
    std::unique_ptr<MouseDriver> mouse_;  // none until installed
    std::vector<MouseRegisters> mouse_requests_;

    Teletype console_;
    std::vector<std::string> console_lines_;
    std::vector<CursorCall> cursor_calls_;
    int beeps_ = 0;
    std::vector<uint16_t> pauses_;

    Date today_{2027, 1, 2};
    MemoryStorage storage_;

    std::map<std::string, Directory> directories_;
    std::string current_directory_;
    std::vector<std::string> directory_changes_;
    std::vector<std::string> start_attempts_;
};

}  // namespace kombi::memory
