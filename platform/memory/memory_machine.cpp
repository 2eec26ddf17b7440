/*
 * Plays a text-mode PC in memory and keeps a log of what a program does to it. The byte and word
 * transfers go through peek and poke to the VideoMemory and are then logged by record, while the
 * cell and fill methods call peek and poke directly and leave no trace in the log. Scripted input
 * arrives one step at a time, as release_time_slice is called. Starting or ending a program leaves
 * by an exception, so control does not come back to the caller.
 */
#include "kombi/memory/memory_machine.h"

#include <utility>

#include "platform/common/mouse_driver.h"
#include "platform/common/video_memory.h"

namespace kombi::memory {

MemoryMachine::MemoryMachine() : memory_(std::make_unique<VideoMemory>()), console_(*this) {}

// Defined here, where VideoMemory and MouseDriver are complete types, because the unique_ptr
// members need that to delete them.
MemoryMachine::~MemoryMachine() = default;

uint8_t MemoryMachine::peek(uint16_t segment, uint16_t offset) const {
    return memory_->read_byte(segment, offset);
}

void MemoryMachine::poke(uint16_t segment, uint16_t offset, uint8_t value) {
    memory_->write_byte(segment, offset, value);
}

// Row and column count from 1 and a cell takes two bytes: with 80 columns, row 2, column 3 lies at
// (80 + 2) * 2 = 164. The low byte is the character, the high byte its attribute.
uint16_t MemoryMachine::cell(int row, int col) const {
    const auto offset = static_cast<uint16_t>(((row - 1) * pc::text_columns + (col - 1)) * 2);
    return static_cast<uint16_t>(peek(page_segment(), offset) |
                                 (peek(page_segment(), static_cast<uint16_t>(offset + 1)) << 8));
}

uint16_t MemoryMachine::read_cell(uint16_t offset) {
    return static_cast<uint16_t>(peek(page_segment(), offset) |
                                 (peek(page_segment(), static_cast<uint16_t>(offset + 1)) << 8));
}

void MemoryMachine::write_cell(uint16_t offset, uint16_t word) {
    poke(page_segment(), offset, static_cast<uint8_t>(word));
    poke(page_segment(), static_cast<uint16_t>(offset + 1), static_cast<uint8_t>(word >> 8));
}

void MemoryMachine::fill_page(uint16_t cell_word) {
    for (uint16_t offset = 0; offset < pc::page_bytes; offset += 2) {
        poke(page_segment(), offset, static_cast<uint8_t>(cell_word));
        poke(page_segment(), offset + 1, static_cast<uint8_t>(cell_word >> 8));
    }
}

// The character repeats every 26 cells and the attribute rises by one each time, so neighbouring
// rows can be told apart: cell 27 gets 'B' with attribute 1.
void MemoryMachine::fill_page_with_pattern() {
    for (uint16_t i = 0; i < pc::page_cells; ++i) {
        poke(page_segment(), static_cast<uint16_t>(2 * i), static_cast<uint8_t>('A' + i % 26));
        poke(page_segment(), static_cast<uint16_t>(2 * i + 1), static_cast<uint8_t>(i / 26));
    }
}

int MemoryMachine::total_port_reads() const {
    int total = 0;
    for (const auto& [port, count] : port_reads_) total += count;
    return total;
}

// Call this with interrupts enabled: the open span is dropped with the others, and record needs
// one to add to while interrupts are off.
void MemoryMachine::clear_traffic() {
    port_reads_.clear();
    spans_.clear();
    transfers_.clear();
    outside_spans_ = 0;
    video_mode_calls_ = 0;
    equipment_calls_ = 0;
    retraces_since_transfer_ = 0;
}

// Each transfer carries the number of retraces begun since the one before it, and the count then
// starts again from zero. With interrupts off the transfer joins the newest span; with them on it
// is only counted as outside.
void MemoryMachine::record(Transfer::Kind kind, uint16_t segment, uint16_t offset, uint16_t value) {
    const Transfer transfer{kind, segment, offset, value, retraces_since_transfer_};
    retraces_since_transfer_ = 0;
    transfers_.push_back(transfer);
    if (interrupts_enabled_) {
        ++outside_spans_;
    } else {
        spans_.back().transfers.push_back(transfer);
    }
}

VideoMode MemoryMachine::video_mode() {
    ++video_mode_calls_;
    return mode_;
}

// The status bit flips with every read: a retrace wait (while 1, then while 0)
// takes two reads and ends as a retrace begins.
uint8_t MemoryMachine::read_port(uint16_t port) {
    ++port_reads_[port];
    retrace_ = !retrace_;
    // Only the change to 1 counts as a retrace begun, so two reads in a row add one at most.
    if (retrace_) ++retraces_since_transfer_;
    return retrace_ ? 0x01 : 0x00;
}

uint8_t MemoryMachine::read_byte(uint16_t segment, uint16_t offset) {
    const uint8_t value = peek(segment, offset);
    record(Transfer::Kind::read_byte, segment, offset, value);
    return value;
}

void MemoryMachine::write_byte(uint16_t segment, uint16_t offset, uint8_t value) {
    poke(segment, offset, value);
    record(Transfer::Kind::write_byte, segment, offset, value);
}

uint16_t MemoryMachine::read_word(uint16_t segment, uint16_t offset) {
    const auto value = static_cast<uint16_t>(peek(segment, offset) |
                                             (peek(segment, static_cast<uint16_t>(offset + 1)) << 8));
    record(Transfer::Kind::read_word, segment, offset, value);
    return value;
}

// Stored low byte first and logged as a single transfer; the offset of the high byte wraps from
// 0xFFFF to 0 within the segment.
void MemoryMachine::write_word(uint16_t segment, uint16_t offset, uint16_t value) {
    poke(segment, offset, static_cast<uint8_t>(value));
    poke(segment, static_cast<uint16_t>(offset + 1), static_cast<uint8_t>(value >> 8));
    record(Transfer::Kind::write_word, segment, offset, value);
}

// Only the change from on to off opens a span. A second call while they are off goes on with the
// same span, and one enable_interrupts ends it however many calls came before.
void MemoryMachine::disable_interrupts() {
    if (interrupts_enabled_) spans_.emplace_back();
    interrupts_enabled_ = false;
}

void MemoryMachine::enable_interrupts() { interrupts_enabled_ = true; }

uint16_t MemoryMachine::equipment_word() {
    ++equipment_calls_;
    return equipment_;
}

void MemoryMachine::press_text(std::string_view cp437_text) {
    for (unsigned char c : cp437_text) press(BiosKey::character(c));
}

void MemoryMachine::script_text(std::string_view cp437_text) {
    for (unsigned char c : cp437_text) script_key(BiosKey::character(c));
}

void MemoryMachine::script_mouse(int16_t buttons, int16_t row, int16_t col) {
    script_wheel(0, row, col, buttons);
}

// Cells counted from 1 become points counted from 0, x before y: column 11 gives 80. set_mouse
// turns points back into cells when the step is played.
void MemoryMachine::script_wheel(int16_t steps, int16_t row, int16_t col, int16_t buttons) {
    script({Step::Kind::mouse,
            {},
            buttons,
            static_cast<int16_t>((col - 1) * 8),
            static_cast<int16_t>((row - 1) * 8),
            steps});
}

void MemoryMachine::install_mouse_driver(bool mouse_found) {
    mouse_ = std::make_unique<MouseDriver>(mouse_found);
}

bool MemoryMachine::mouse_cursor_shown() const { return mouse_cursor_cell().has_value(); }

std::optional<pc::CellPosition> MemoryMachine::mouse_cursor_cell() const {
    if (!mouse_) return std::nullopt;
    return mouse_->cursor_cell();
}

// Does nothing until install_mouse_driver has been called. The division rounds down, so at 8
// points to a cell 80 to 87 all give cell 11.
void MemoryMachine::set_mouse(int16_t buttons, int16_t x_points, int16_t y_points, int16_t wheel) {
    if (!mouse_) return;
    mouse_->report({buttons, static_cast<int16_t>(x_points / MouseDriver::points_per_cell + 1),
                    static_cast<int16_t>(y_points / MouseDriver::points_per_cell + 1), wheel});
}

// Does not wait: an empty keyboard gives BiosKey::nothing at once, and scripted keys get here only
// through release_time_slice.
BiosKey MemoryMachine::read_key() {
    if (keyboard_.empty()) return BiosKey::nothing();
    const BiosKey key = keyboard_.front();
    keyboard_.pop_front();
    return key;
}

bool MemoryMachine::key_waiting() { return !keyboard_.empty(); }

MouseRegisters MemoryMachine::mouse_request(MouseRegisters in) {
    // Logged before the driver is looked for, so requests made without one are kept too.
    mouse_requests_.push_back(in);
    if (!mouse_) return {};  // nothing answers: the registers come back as zeros
    return mouse_->request(in);
}

void MemoryMachine::console_write_line(std::string_view text) {
    console_lines_.emplace_back(text);
    console_.write_line(text);
}

void MemoryMachine::cursor_place(int16_t row, int16_t col) {
    cursor_calls_.push_back({CursorCall::Kind::place, row, col});
    console_.place(row, col);
}

// Only logged, not passed to console_ as a place is; the visibility and start line fill the two
// values that hold row and column there.
void MemoryMachine::cursor_show(int16_t visibility, int16_t start_line) {
    cursor_calls_.push_back({CursorCall::Kind::show, visibility, start_line});
}

void MemoryMachine::cursor_hide() { cursor_calls_.push_back({CursorCall::Kind::hide}); }

// Plays one script step for each slice given up, so a program that polls for input must release a
// slice to receive any. The slice and the tick are counted before the script is checked, and the
// call that finds it empty throws InputExhausted, which ends a wait that could not be met.
void MemoryMachine::release_time_slice() {
    ++time_slices_;
    if (mouse_) mouse_->time_slice_released();
    ++ticks_;
    if (script_.empty()) throw InputExhausted{};
    const Step step = script_.front();
    script_.pop_front();
    if (step.kind == Step::Kind::key) {
        keyboard_.push_back(step.key);
    } else {
        set_mouse(step.buttons, step.x, step.y, step.wheel);
    }
}

// The path is the full one, joined with '/', as change_directory builds it; adding the same path
// again replaces its programs and result.
void MemoryMachine::add_directory(std::string path, std::vector<std::string> programs,
                                  DosResult start_result) {
    directories_[std::move(path)] = Directory{std::move(programs), start_result};
}

// Goes down only: from "A", the name "B" is looked up as "A/B". The attempt is logged either way,
// and a failed one leaves the current directory as it was.
DosResult MemoryMachine::change_directory(std::string_view name) {
    directory_changes_.emplace_back(name);
    std::string path =
        current_directory_.empty() ? std::string(name) : current_directory_ + "/" + std::string(name);
    if (directories_.count(path) == 0) return DosResult::path_not_found;
    current_directory_ = std::move(path);
    return DosResult::ok;
}

// Names must match exactly. A listed program either returns its directory's start_result, when
// that is an error, or throws ProgramStarted, so a return from here means that nothing was
// started.
DosResult MemoryMachine::start_program(std::string_view name) {
    start_attempts_.emplace_back(name);
    const auto directory = directories_.find(current_directory_);
    if (directory == directories_.end()) return DosResult::file_not_found;
    for (const auto& program : directory->second.programs) {
        if (program == name) {
            if (directory->second.start_result != DosResult::ok) return directory->second.start_result;
            throw ProgramStarted{current_directory_, std::string(name)};
        }
    }
    return DosResult::file_not_found;
}

void MemoryMachine::end_program(int status) { throw ProgramEnded{status}; }

}  // namespace kombi::memory
